// CLxPlannerViewSchedule: painting of the resource captions, the time grid of every row, the header with the day
// captions, the time bar with its hour labels and current-time mark, the busy strips, the bars, and the minute timer.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerViewSchedule.h"

#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/PlannerClockIcons.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerDrawTools.h"
#include "uilib/visual/VisualManager.h"
#include <algorithm>

using namespace plannerdraw;

namespace {

// Paints a planner whose days run from left to right with one row per resource. OnPaint sets the
// order: resource captions, grid, day header, time bar, busy strips, bars, icons. Later layers go
// over earlier ones, so the order matters. Day and row rectangles are read in unscrolled
// coordinates, and the drawing code subtracts the scroll positions itself. A bar goes through the
// XSchedulePiece helpers, which pass on one rectangle that shrinks as the strip, frame and times
// take their room. The timer repaints the upper half of the time bar without a full paint.
constexpr UINT_PTR kScheduleTimerId = 1974;
// The constants from here to kSchedulePlainHours are single bits tested against
// GetPlannerDrawFlags(), so they combine freely. Where they conflict, ReadSchedulePiece and
// ClipSchedulePiece decide: kScheduleNoStrip wins over both kScheduleStripColor and
// kScheduleStripOnLong.
constexpr DWORD kScheduleGradient = 0x1;
constexpr DWORD kScheduleRounded = 0x2;
constexpr DWORD kScheduleFramed = 0x4;
constexpr DWORD kScheduleTimesAsText = 0x8;
constexpr DWORD kScheduleStripColor = 0x10;
constexpr DWORD kScheduleNoStrip = 0x20;
constexpr DWORD kScheduleNoUnselectedFrame = 0x10000;
constexpr DWORD kScheduleStripOnLong = 0x40000;
constexpr DWORD kSchedulePlainHours = 0x40000000;
constexpr UINT kScheduleTimeFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kScheduleNameFormat = DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kScheduleDescriptionFormat = DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;

// Uses the pen selected in the DC. LineTo leaves out its end point, so the line covers top to
// bottom - 1, the same rows as a filled rectangle with these edges.
void ScheduleVLine(CDC* pDC, int x, int top, int bottom)
{
    pDC->MoveTo(x, top);
    pDC->LineTo(x, bottom);
}

void ScheduleHLine(CDC* pDC, int left, int right, int y)
{
    pDC->MoveTo(left, y);
    pDC->LineTo(right, y);
}

// Twice the height of font; null when it cannot be made.
HFONT ScheduleDoubleFont(HFONT font)
{
    LOGFONT description = {};
    if (!font || ::GetObject(font, sizeof(description), &description) == 0)
        return nullptr;
    // The sign of lfHeight tells GDI whether it means character or cell height, and doubling keeps
    // it: -12 becomes -24. The caller owns the returned font and must delete it.
    description.lfHeight *= 2;
    return ::CreateFontIndirect(&description);
}

// The options and the rectangle of one bar while the schedule view paints it.
struct XSchedulePiece {
    DWORD flags = 0;
    BOOL rounded = FALSE;
    BOOL stripBar = FALSE;
    // Also set by the strip-colour look, even when the frame bit is off.
    BOOL framed = FALSE;
    // When set, the bar is clipped and outlined through region; otherwise plain rectangles are
    // used and region is never created.
    BOOL regionMode = FALSE;
    // FALSE only for a framed bar under kScheduleNoUnselectedFrame. DrawSchedulePieceFrame then
    // leaves the bar without an outline until it is selected, and the strip gets no dividing line
    // of its own.
    BOOL stripLine = FALSE;
    BOOL longOne = FALSE;
    BOOL selected = FALSE;
    // The part of the bar still free. Clipping, strip, frame inset, times and icons work on it in
    // turn, so its value depends on which steps have run.
    CRect rect;
    // Stays empty when the bar has no strip; DrawScheduleStrip and OnDrawAppointment test for
    // that.
    CRect strip;
    CRgn region;
    XPieceColors colors = {};
};

// Turns the flag bits into the decisions the later steps read. stripBar has to be known before
// framed, and framed before regionMode and stripLine, so the assignments can't be reordered
// freely.
void ReadSchedulePiece(XSchedulePiece& p, const CLxAppointment* appointment, const CLxAppointmentDrawStructEx* piece,
                       DWORD flags)
{
    p.flags = flags;
    p.rounded = (flags & kScheduleRounded) != 0;
    p.stripBar = (flags & kScheduleStripColor) && !(flags & kScheduleNoStrip);
    p.framed = (flags & kScheduleFramed) || p.stripBar;
    p.regionMode = p.rounded || p.stripBar || ((flags & kScheduleNoUnselectedFrame) && p.framed);
    p.stripLine = !((flags & kScheduleNoUnselectedFrame) && p.framed);
    p.longOne = appointment->IsAllDay() || appointment->IsLongerThanDay();
    p.selected = appointment->IsSelected();
    p.rect = piece->GetRect();
}

// Trims the bar to its shape and, in the region looks, limits drawing to its region; places the duration strip.
void ClipSchedulePiece(CDC* pDC, XSchedulePiece& p)
{
    CRect& q = p.rect;
    if (p.regionMode) {
        if (!(p.selected && !p.framed))
            q.right--;
        CRect area = q;
        // A selected framed bar gets a region one pixel taller at the top and at the bottom, which
        // leaves room for the two-pixel outline DrawSchedulePieceFrame puts on it. The rectangle
        // itself keeps its height.
        if (p.selected && p.framed)
            area.InflateRect(0, 1);
        CreatePieceRegion(p.region, area, p.rounded);
        ClipToRegion(pDC, p.region);
    } else if (p.framed) {
        // Outside the region looks the side gap depends on the state. For a piece from 100 to 200,
        // a framed bar covers 103 to 197, an unframed one 105 to 195, and an unframed selected one
        // the full 100 to 200.
        q.DeflateRect(3, 0);
    } else if (!p.selected) {
        q.DeflateRect(5, 0);
    }
    // Timed appointments have a strip unless strips are turned off; all-day ones and those longer
    // than a day need kScheduleStripOnLong as well. The strip is taken from the already trimmed
    // rectangle, so this has to follow the trimming above.
    if ((!p.longOne && !(p.flags & kScheduleNoStrip)) ||
        (p.longOne && (p.flags & kScheduleStripOnLong) && !(p.flags & kScheduleNoStrip)))
        p.strip.SetRect(q.left, q.top, q.left + g_globalUtils.ScaleByDPI(6), q.bottom);
}

// The duration strip on the left; the bar's rectangle starts after it.
void DrawScheduleStrip(CDC* pDC, CLxPlannerView* view, CLxAppointment* appointment, XSchedulePiece& p)
{
    if (p.strip.IsRectEmpty())
        return;
    const CRect& strip = p.strip;
    CRect& q = p.rect;
    if (p.stripBar) {
        const COLORREF color = GetStripColor(view, appointment, p.rounded);
        // Without a colour nothing is painted here, and the bar's own fill shows through in the
        // strip's place.
        if (color != kNoColor) {
            CRect filled = strip;
            // The bar's rectangle resumes at strip.right + 1, so one column lies between the two.
            // This look has no dividing line, and the strip's colour is widened to cover that
            // column.
            if (p.stripLine)
                filled.right++;
            pDC->FillSolidRect(filled, color);
        }
    } else {
        const COLORREF frame = p.colors.frame;
        CRect under(q.left, q.top, strip.right, q.bottom);
        // The window brush goes down first, so a strip without a duration colour shows the window
        // background instead of the bar's fill.
        pDC->FillRect(&under, &g_globalUiData.brWindow);
        const COLORREF color = CLxVisualManager::GetInstance()->GetAppointmentDurationColor(view, appointment);
        if (color != kNoColor)
            pDC->FillSolidRect(strip, color);
        CBrush frameBrush(frame);
        pDC->FrameRect(&strip, &frameBrush);
        if (p.stripLine) {
            pDC->FillSolidRect(strip.right, q.top, 1, q.Height(), frame);
        } else {
            CRect outline(q.left, q.top, strip.right + 1, q.bottom);
            if (p.regionMode) {
                // Cutting the outline to the bar's region makes the frame follow rounded corners,
                // which a plain rectangle would run across.
                CRgn part;
                part.CreateRectRgnIndirect(&outline);
                part.CombineRgn(&part, &p.region, RGN_AND);
                pDC->FrameRgn(&part, &frameBrush, 1, 1);
            } else {
                pDC->FrameRect(&outline, &frameBrush);
            }
        }
    }
    // Everything after this, including the frame in the rectangle looks, starts to the right of
    // the strip and its dividing column.
    q.left = strip.right + 1;
}

// The frame: the region's outline in the region looks, else one or two rectangles.
void DrawSchedulePieceFrame(CDC* pDC, XSchedulePiece& p)
{
    if (!p.stripLine && !p.selected)
        return;
    const COLORREF selectedFrame = p.colors.selectedFrame;
    if (p.regionMode) {
        CBrush brush(selectedFrame);
        // The thickness passed to FrameRgn lies inside the region. Two pixels mark a selected bar
        // that is framed or long; other bars get one.
        const int width = p.selected && (p.framed || p.longOne) ? 2 : 1;
        pDC->FrameRgn(&p.region, &brush, width, width);
        return;
    }
    // In the rectangle looks a selected framed bar gets two nested one-pixel rectangles, this one
    // and the inner one below. A selected unframed bar gets its inner rectangle at full size, over
    // the ordinary frame just drawn.
    if (p.selected && p.framed) {
        CBrush brush(selectedFrame);
        pDC->FrameRect(&p.rect, &brush);
    } else if (p.stripLine) {
        CBrush brush(p.colors.frame);
        pDC->FrameRect(&p.rect, &brush);
    }
    if (p.selected) {
        CRect inner = p.rect;
        if (p.framed)
            inner.DeflateRect(1, 1);
        CBrush brush(selectedFrame);
        pDC->FrameRect(&inner, &brush);
    }
}

// The first moment of the step that begins minutes after midnight of day, and the last second of the step or
// steps that end at minutes.
COleDateTime ScheduleStepStart(const COleDateTime& day, int minutes)
{
    return day + COleDateTimeSpan(0, 0, minutes, 0);
}

COleDateTime ScheduleStepEnd(const COleDateTime& day, int minutes)
{
    // Ends one second before the next step starts, so neighbouring steps do not share a moment.
    // For minutes = 540 the result is 8:59:59, while ScheduleStepStart gives 9:00:00 for the next
    // step.
    return day + COleDateTimeSpan(0, 0, minutes - 1, 59);
}

// Whether a step shows working time by the owner's answer; an answer it does not know keeps the default rule.
BOOL IsScheduleWorkingStep(int kind, BOOL inWorkHours, BOOL weekend)
{
    if (kind != TimeIntervalNonWorking && kind != TimeIntervalWorking && kind != TimeIntervalWorkHours)
        kind = TimeIntervalDefault;
    return IsWorkingTimeInterval(kind, inWorkHours, weekend);
}

} // namespace

// A step outside the selection: the owner's colour when it gives one, the working fill, or the background.
void CLxPlannerViewSchedule::FillScheduleStep(CDC* pDC, const CRect& cell, BOOL working, const TimeIntervalInfo& info,
                                              COLORREF gridLineMask)
{
    // The first match wins. When the step is not working and the owner gives no usable colour,
    // nothing is painted, and the background that OnDrawClient laid under the whole grid stays
    // visible. A non-working colour equal to the grid line mask counts as no colour.
    if (working && info.workingColor != kNoColor)
        pDC->FillSolidRect(&cell, info.workingColor);
    else if (working)
        OnFillArea(pDC, cell, TRUE);
    else if (info.nonWorkingColor != kNoColor && info.nonWorkingColor != gridLineMask)
        pDC->FillSolidRect(&cell, info.nonWorkingColor);
}

// The owner's text of a step, inside its margins.
void CLxPlannerViewSchedule::DrawScheduleStepText(CDC* pDC, const CRect& cell, const TimeIntervalInfo& info)
{
    if (info.text.IsEmpty())
        return;
    CRect place = cell;
    place.DeflateRect(info.textMargins);
    // Both branches yield the colour in force before the call, so the restore at the end is right
    // whether or not the owner chose one.
    const COLORREF oldText = info.textColor != kNoColor ? pDC->SetTextColor(info.textColor) : pDC->GetTextColor();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(info.text, &place, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

void CLxPlannerViewSchedule::OnPaint(CDC* pDC, const CRect& rect)
{
    if (!pDC || !pDC->GetSafeHdc())
        return;
    XSavedClip clip(pDC);
    if (!resourceColumn.IsRectEmpty())
        OnDrawResourceCaptions(pDC, resourceColumn);
    // The limit starts at rect.top, not viewRect.top, because the header and the time bar above
    // the rows are painted under it too. It keeps horizontally scrolled content out of the caption
    // column painted just before.
    clip.Limit(CRect(viewRect.left, rect.top, viewRect.right, viewRect.bottom));
    OnDrawClient(pDC, viewRect);
    const int lastRight = dayRects.IsEmpty() ? viewRect.right : dayRects[dayRects.GetSize() - 1].right;
    if (headerHeight != 0) {
        // The header normally runs to the right edge of the painted area; when the days end before
        // the view does, it stops one pixel past the last day, where the closing line is.
        CRect header(viewRect.left, rect.top, rect.right, rect.top + headerHeight);
        if (lastRight < viewRect.right)
            header.right = lastRight + 1;
        OnDrawDayCaptions(pDC, header);
    }
    if (!timeBar.IsRectEmpty())
        OnDrawTimeBar(pDC, timeBar, IsCurrentTimeVisible());
    // With days narrower than the view, this keeps the busy strips from running on into the empty
    // space after the last day.
    if (lastRight < viewRect.right)
        clip.Limit(CRect(viewRect.left, rect.top, lastRight, viewRect.bottom));
    OnDrawDurationBars(pDC);
    clip.Restore();
    // The bars are limited to the view itself, so a row scrolled partly out of sight can't paint
    // over the time bar or the captions. The icons follow after the limit is lifted.
    clip.Limit(viewRect);
    OnDrawAppointments(pDC, viewRect, COleDateTime(0.0));
    clip.Restore();
    OnDrawUpDownIcons(pDC);
    // Comes after the bars because painting them decides, through SetToolTipNeeded, which pieces
    // have cut text.
    UpdateToolTipsIfNeeded();
}

void CLxPlannerViewSchedule::OnDrawResourceCaptions(CDC* pDC, const CRect& column)
{
    if (column.IsRectEmpty())
        return;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->SetPlannerDrawPart(0);
    look->FillPlannerHeader(pDC, this, column);
    CPen pen(PS_SOLID, 0, look->GetPlannerSeparatorColor(this));
    XSelectScope font(pDC, GetViewFont());
    XSelectScope selectedPen(pDC, pen.GetSafeHandle());
    const COLORREF oldText = pDC->GetTextColor();
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    ScheduleVLine(pDC, column.right - 1, column.top, column.bottom);
    ScheduleHLine(pDC, column.left, column.right, viewRect.top);
    // A single resource does not scroll vertically. OnDrawClient follows the same rule for the
    // rows, and the two must agree or the names drift away from their rows.
    const int shift = resources.GetSize() > 1 ? vertScroll.position : 0;
    for (INT_PTR i = 0; i < resources.GetSize(); ++i) {
        const XResource& resource = resources[i];
        if (resource.rows.IsEmpty())
            continue;
        CRect place(column.left, resource.rows[0].top - shift, column.right, resource.rows[0].bottom - shift);
        // Clipping the row to the view keeps its name in sight while the row is partly scrolled
        // away. With the view's top at 60, a caption height of 20 and a row from 40 to 140, the
        // name is drawn in 60 to 80.
        place.top = std::max(place.top, viewRect.top);
        place.bottom = std::min(place.bottom, viewRect.bottom);
        if (place.Height() <= 0)
            continue;
        // Called with an empty rectangle for the text colour it returns; the name itself is drawn
        // below.
        const COLORREF color = look->DrawPlannerCaption(pDC, this, CRect(), FALSE, FALSE, TRUE, FALSE, FALSE);
        // A row that touches or starts above the view's top gets no line here, since the line at
        // viewRect.top was drawn before the loop.
        if (viewRect.top < place.top && place.top < viewRect.bottom)
            ScheduleHLine(pDC, column.left, column.right, place.top);
        place.bottom = std::min(place.bottom, place.top + captionHeight);
        if (place.Height() > 2) {
            place.left += 5;
            pDC->SetTextColor(color);
            pDC->DrawText(resource.name, &place, kScheduleNameFormat);
        }
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
}

void CLxPlannerViewSchedule::OnDrawClient(CDC* pDC, const CRect& rect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    // Steps of an hour or more count as one per hour, which keeps perHour from becoming zero and
    // the later remainder by perHour valid.
    const int perHour = std::max(1, 60 / step);
    const int steps = GetStepsPerDay();
    CPen hourPens[2];
    CPen stepPens[2];
    for (int i = 0; i < 2; ++i) {
        const BOOL working = i == 0;
        // Index 0 holds the pens for working time and index 1 those for the rest; the selection by
        // inWork below relies on this order.
        hourPens[i].CreatePen(PS_SOLID, 0, GetHourColor(working, TRUE));
        stepPens[i].CreatePen(PS_SOLID, 0, GetHourColor(working, FALSE));
    }
    CBrush selection(look->GetPlannerSelectionColor(this));
    CPen separator(PS_SOLID, 0, look->GetPlannerSeparatorColor(this));
    XSelectScope pen(pDC, separator.GetSafeHandle());
    // Fills the background from above the rows, across the height of the time bar and header, so
    // those two have to be painted after this method.
    OnFillArea(pDC, CRect(rect.left, rect.top - timeBar.Height() - headerHeight, rect.right, rect.bottom), FALSE);
    look->SetPlannerDrawContext(0, 0);

    CArray<XResource, const XResource&> working;
    // The list may hold a stand-alone record for the control's current resource instead of the
    // view's own, which is why ownResources is tested separately before a record's working hours
    // are used.
    GetWorkingResources(working);
    const BOOL several = working.GetSize() > 1;
    const BOOL ownResources = !resources.IsEmpty();
    const DWORD current = control ? control->GetCurrentResourceID() : currentResource;
    const int lastRight =
        dayRects.IsEmpty() ? rect.right : dayRects[dayRects.GetSize() - 1].right - horzScroll.position;
    for (INT_PTR d = 0; d < dayRects.GetSize(); ++d) {
        const COleDateTime day = PlannerAddDays(PlannerDateOnly(firstDate), static_cast<int>(d));
        const int weekday = day.GetDayOfWeek();
        const BOOL weekend = weekday == 1 || weekday == 7;
        const int dayRight = dayRects[d].right - horzScroll.position;
        for (INT_PTR r = 0; r < working.GetSize(); ++r) {
            const XResource& resource = working[r];
            if (d >= resource.rows.GetSize())
                continue;
            // Working hours are turned into step numbers counted from midnight, the same count as
            // k below. With 30-minute steps, 8:30 to 17:00 gives 17 to 34, so steps 17 to 33 are
            // working time.
            int workStart = GetWorkHourStart() * perHour + GetWorkMinuteStart() / step;
            int workEnd = GetWorkHourEnd() * perHour + GetWorkMinuteEnd() / step;
            // A resource's own hours replace the view's only when they form a real span; with
            // equal or reversed times the view's hours stay.
            if (ownResources && resource.workStart < resource.workEnd) {
                workStart = resource.workStart.GetHour() * perHour + resource.workStart.GetMinute() / step;
                workEnd = resource.workEnd.GetHour() * perHour + resource.workEnd.GetMinute() / step;
            }
            CRect cell = resource.rows[d];
            cell.OffsetRect(-horzScroll.position, several ? -vertScroll.position : 0);
            cell.right = cell.left + stepWidth;
            // Leaves one column free on the left for the grid line drawn at the previous step's
            // right edge, so filling this step doesn't erase it.
            cell.left++;
            const int firstStep = GetFirstViewHour() * perHour;
            // The owner answers for the whole visible day once, or step by step when it leaves the day to the rule.
            TimeIntervalInfo info;
            info.view = this;
            const int dayKind = QueryTimeIntervalInfo(resource.id, ScheduleStepStart(day, firstStep * step),
                                                      ScheduleStepEnd(day, (firstStep + steps) * step), info);
            for (int k = firstStep; k < firstStep + steps; ++k, cell.OffsetRect(stepWidth, 0)) {
                if (cell.left > rect.right)
                    break;
                // Steps left of the view are skipped, but the loop header still moves the cell on,
                // so cell and k stay in step.
                if (cell.right < rect.left)
                    continue;
                const int kind = dayKind == TimeIntervalDefault
                                     ? QueryTimeIntervalInfo(resource.id, ScheduleStepStart(day, k * step),
                                                             ScheduleStepEnd(day, (k + 1) * step), info)
                                     : dayKind;
                const BOOL inWork = IsScheduleWorkingStep(kind, workStart <= k && k < workEnd, weekend);
                const COleDateTime stepStart = ScheduleStepStart(day, k * step);
                // The time selection shows only in the current resource's row, although its dates
                // apply to the other rows as well. A selected step ignores the owner's fill colour
                // but still gets the owner's text.
                if (resource.id == current && IsTimeSelectionPainted() && IsDateInSelection(stepStart))
                    pDC->FillRect(&cell, &selection);
                else
                    FillScheduleStep(pDC, cell, inWork, info, look->GetPlannerGridLineMask());
                DrawScheduleStepText(pDC, cell, info);
                // The last step of a day closes with a double separator line in place of a grid
                // line.
                if (cell.right == dayRight) {
                    pDC->SelectObject(&separator);
                    ScheduleVLine(pDC, cell.right - 1, cell.top, cell.bottom);
                    ScheduleVLine(pDC, cell.right, cell.top, cell.bottom);
                } else {
                    // The line on the right of step k is where step k + 1 begins, hence the + 1.
                    // With two steps per hour, step 17 ends at 9:00 and gets the hour pen, and
                    // step 16 ends at 8:30 and gets the step pen.
                    pDC->SelectObject((k + 1) % perHour == 0 ? &hourPens[inWork ? 0 : 1] : &stepPens[inWork ? 0 : 1]);
                    if (cell.right > rect.left)
                        ScheduleVLine(pDC, cell.right, cell.top, cell.bottom);
                }
            }
            // The row's top line comes after its cells because their fills cover that pixel row.
            // It spans all days and is drawn again for each one, since the next day's cells paint
            // over their part of it.
            if (several) {
                pDC->SelectObject(&separator);
                const int y = resource.rows[d].top - vertScroll.position;
                if (y >= rect.top)
                    ScheduleHLine(pDC, rect.left, std::min(static_cast<int>(rect.right), lastRight), y);
            }
        }
    }
    pDC->SelectObject(&separator);
}

void CLxPlannerViewSchedule::OnDrawHeader(CDC* pDC, const CRect& rect, int step)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int lastRight = dayRects.IsEmpty() ? viewRect.right : dayRects[dayRects.GetSize() - 1].right;
    look->DrawPlannerHeaderCell(
        pDC, this,
        CRect(rect.left - 1, rect.top, lastRight < viewRect.right ? lastRight + 1 : rect.right, rect.bottom));
    if (step <= 0 || dayRects.IsEmpty())
        return;
    // Stopping four pixels short leaves out a border at the last day's end. Three days of 200
    // pixels starting at 100 get borders at 299 and 499, while 699 is past the limit of 696.
    const int end = lastRight - horzScroll.position - 4;
    for (int x = dayRects[0].left - horzScroll.position + step - 1; x < end; x += step)
        look->DrawPlannerHeaderCellBorder(pDC, this, CRect(x, rect.top + 2, x + 2, rect.bottom - 2));
}

void CLxPlannerViewSchedule::OnDrawDayCaptions(CDC* pDC, const CRect& rect)
{
    if (dayRects.IsEmpty())
        return;
    OnDrawHeader(pDC, rect, dayRects[0].Width());
    // The captions scroll with the days and stay inside the view; no day is shown selected here.
    DrawDayCaptionCells(pDC, rect, horzScroll.position, &viewRect);
}

void CLxPlannerViewSchedule::OnDrawTimeBar(CDC* pDC, const CRect& rect, BOOL currentTimeShown)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    COLORREF lineColor = g_globalUiData.btnShadowColor;
    const COLORREF textColor = look->FillPlannerTimeBar(pDC, this, rect, lineColor, FALSE);
    // The bar is split in two: hour labels and the current-time mark go above the middle, and the
    // lower half is filled as working area for the strips of OnDrawDurationBars.
    const int middle = (rect.top + rect.bottom) / 2;
    OnFillArea(pDC, CRect(rect.left, middle, rect.right, rect.bottom), TRUE);
    CPen pen(PS_SOLID, 0, lineColor);
    XSelectScope selectedPen(pDC, pen.GetSafeHandle());
    const DWORD flags = GetPlannerDrawFlags();
    const HFONT regular = GetViewFont();
    HFONT made = nullptr;
    HFONT hourFont = GetViewFont(FALSE, TRUE);
    // Unless plain hours are asked for, the hour numbers use a font of twice the height, made for
    // this call only. If it can't be made, the regular font takes its place.
    if (!(flags & kSchedulePlainHours)) {
        made = ScheduleDoubleFont(regular);
        hourFont = made ? made : regular;
    }
    XSelectScope font(pDC, regular);
    const COLORREF oldText = pDC->SetTextColor(textColor);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int perHour = std::max(1, 60 / step);
    const int u = captionHeight;

    if (currentTimeShown) {
        // Uses the tick stored by OnTimer, not the clock, so the mark moves when the stored tick
        // does and not with each repaint.
        const COleDateTime& now = GetLastTick();
        const int k = PlannerWholeDays(PlannerDateOnly(now) - PlannerDateOnly(firstDate));
        if (0 <= k && k < dayRects.GetSize()) {
            // Minutes since the first shown hour, scaled to pixels. With a first hour of 8,
            // 30-minute steps 40 pixels wide and a time of 9:45, 105 minutes give 140, so the mark
            // ends 141 pixels after the day's left edge, before scrolling. Working in double
            // avoids losing part of a step to integer division.
            const int x = RoundToInt(static_cast<double>((now.GetHour() - GetFirstViewHour()) * 60 + now.GetMinute()) *
                                     stepWidth / step) +
                          dayRects[k].left - horzScroll.position + 1;
            // The mark ends at the current time and reaches back half a caption height, or a
            // quarter when an hour is a single step. It is painted before the labels so that they
            // stay readable on top.
            const CRect mark(x - u / (perHour < 2 ? 4 : 2), rect.top, x, (rect.bottom - rect.top) / 2 + rect.top);
            OnDrawCurrentTime(pDC, mark);
        }
    }
    DrawTimeBarHours(pDC, rect, hourFont, regular);
    ScheduleHLine(pDC, rect.left, rect.right, middle);
    ScheduleHLine(pDC, rect.left, rect.right, rect.bottom - 1);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    if (made) {
        // GDI does not delete a font that is selected in a DC, so the regular font goes back in
        // first.
        pDC->SelectObject(CFont::FromHandle(regular));
        ::DeleteObject(made);
    }
}

void CLxPlannerViewSchedule::DrawTimeBarHours(CDC* pDC, const CRect& rect, HFONT hourFont, HFONT regularFont)
{
    const DWORD flags = GetPlannerDrawFlags();
    const BOOL hours24 = Is24HourClock();
    CString am = GetLocaleTimeDesignator(TRUE);
    CString pm = GetLocaleTimeDesignator(FALSE);
    am.MakeLower();
    pm.MakeLower();
    const CString separator = GetLocaleTimeSeparator();
    const int step = GetTimeScaleStepMinutes(GetTimeScale());
    const int perHour = std::max(1, 60 / step);
    const int hourWidth = perHour * stepWidth;
    const int offset = g_globalUtils.ScaleByDPI(5);
    const int tickTop = rect.top + std::max(18, static_cast<int>(pDC->GetTextExtent(CString(L"000")).cx));
    const int labelBottom = (rect.top + rect.bottom) / 2;
    BOOL designatorShown = FALSE;
    // x runs on through all days and is not reset to each day's rectangle. The labels therefore
    // match the grid only while a day is exactly as wide as its shown hours and the days touch one
    // another.
    int x = rect.left - horzScroll.position;
    for (INT_PTR d = 0; d < dayRects.GetSize() && x < rect.right; ++d) {
        for (int h = GetFirstViewHour(); h <= GetLastViewHour(); ++h, x += hourWidth) {
            const int cellRight = x + hourWidth;
            if (cellRight >= rect.left) {
                for (int j = 1; j < perHour; ++j) {
                    if (x + j * stepWidth > rect.left)
                        ScheduleVLine(pDC, x + j * stepWidth, tickTop, rect.bottom);
                }
                if (x > rect.left)
                    ScheduleVLine(pDC, x, rect.top + offset, rect.bottom);
            }
            // An hour wholly left of the bar gets no label, but one that is partly visible does.
            // The loop header advances x in either case.
            if (x < rect.left && cellRight <= rect.left)
                continue;
            // Hours past 23 belong to the following midnight onwards: 25 becomes 1. On a 12-hour
            // clock, 0 then becomes 12 and 13 becomes 1, with the designator taken from h % 24.
            int n = h > 23 ? h - 24 : h;
            const BOOL noonOrMidnight = !hours24 && (n == 0 || n == 12);
            if (!hours24)
                n = n == 0 ? 12 : (n > 12 ? n - 12 : n);
            const CString designator = h % 24 < 12 ? am : pm;
            CRect label(x + offset, rect.top, cellRight, labelBottom);
            const BOOL fullyShown = x >= rect.left;
            if (perHour > 1 || (flags & kSchedulePlainHours)) {
                CString number;
                number.Format(L"%d", n);
                ::SelectObject(pDC->GetSafeHdc(), hourFont);
                CRect numberBox(label.left, label.top, label.left + stepWidth, label.bottom);
                pDC->DrawText(number, &numberBox, DT_SINGLELINE);
                // The number has to be measured while the hour font is still selected; the regular
                // font would give a smaller width and the tail would run into the number.
                const int numberEnd = label.left + pDC->GetTextExtent(number).cx;
                ::SelectObject(pDC->GetSafeHdc(), regularFont);
                CString tail;
                // On a 12-hour clock the designator appears at noon, at midnight and at the first
                // fully shown hour, so one is in sight after scrolling. Other hours get "00", or
                // nothing in the plain look.
                if (noonOrMidnight || (!hours24 && fullyShown && !designatorShown))
                    tail = designator;
                else if (!(flags & kSchedulePlainHours))
                    tail = L"00";
                if (!hours24 && fullyShown)
                    designatorShown = TRUE;
                CRect tailBox(numberEnd + offset, label.top, label.right, label.bottom);
                if (!tail.IsEmpty())
                    pDC->DrawText(tail, &tailBox, DT_SINGLELINE);
            } else {
                CString text;
                if (noonOrMidnight)
                    text.Format(L"12 %s", static_cast<LPCWSTR>(designator));
                else
                    text.Format(L"%2d%s00", n, static_cast<LPCWSTR>(separator));
                pDC->DrawText(text, &label, DT_SINGLELINE);
            }
        }
        // The day ends with a double line.
        ScheduleVLine(pDC, x - 1, rect.top, rect.bottom);
        ScheduleVLine(pDC, x, rect.top, rect.bottom);
    }
}

void CLxPlannerViewSchedule::OnDrawDurationBars(CDC* pDC)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const int u = captionHeight;
    const int half = timeBar.Height() / 2;
    // Centres a strip of one caption height in the lower half of the bar. For a bar from 100 to
    // 140 and a caption height of 13, bottom is 137 and the gaps are 3 below and 4 above; as they
    // differ, top moves down by one to 125. With a height of 14 the gaps match and the strip
    // covers 123 to 137.
    const int bottom = timeBar.bottom - (half - u) / 2;
    const int gapBelow = timeBar.bottom - bottom;
    const int gapAbove = (timeBar.Height() - half) - u - gapBelow;
    const int top = bottom - u + (gapAbove != gapBelow ? 1 : 0);
    XLxAppointmentArray* shown = GetQueryAppointments();
    const XLxAppointmentArray* lists[2] = {shown, AreDragAppointmentsShown() ? &dragAppointments : nullptr};
    for (int l = 0; l < 2; ++l) {
        const XLxAppointmentArray* list = lists[l];
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            // An original that a drag copy stands for is left out, so the same appointment isn't
            // marked at both its old and its new time.
            if (!appointment || appointment->GetDurationColor() == kNoColor || (l == 0 && IsHiddenByDrag(appointment)))
                continue;
            // Only the horizontal extent of the placed bar is used, so the bars must have been
            // placed before this runs. Strips of all resources share one line, and later ones
            // cover earlier ones where they overlap.
            const CRect bar = appointment->GetDrawRect(COleDateTime(0.0));
            if (bar.right <= bar.left)
                continue;
            pDC->FillSolidRect(CRect(bar.left, top, bar.right, bottom),
                               look->GetAppointmentDurationColor(this, appointment));
        }
    }
}

DWORD CLxPlannerViewSchedule::OnDrawAppointments(CDC* pDC, const CRect&, const COleDateTime& date)
{
    XLxAppointmentArray* shown = GetQueryAppointments();
    const XLxAppointmentArray* lists[2] = {shown, AreDragAppointmentsShown() ? &dragAppointments : nullptr};
    for (int l = 0; l < 2; ++l) {
        const XLxAppointmentArray* list = lists[l];
        for (INT_PTR i = 0; list && i < list->GetSize(); ++i) {
            CLxAppointment* appointment = (*list)[i];
            if (!appointment)
                continue;
            const DROPEFFECT effect = GetDragEffect();
            // Drag copies and appointments not being dragged are drawn as they are. A selected
            // original under a move that has already changed something matches neither branch and
            // is not drawn, leaving its copy to show the new place.
            if (l == 1 || !appointment->IsSelected() || !IsDragDrop() || effect == DROPEFFECT_NONE) {
                appointment->OnDrawForDate(pDC, this, date);
            } else if (effect == DROPEFFECT_COPY || IsChangeOperationEmpty()) {
                // Dragged away as a copy, or not moved yet: the original stays, unselected.
                appointment->SetSelected(FALSE);
                appointment->OnDrawForDate(pDC, this, date);
                // The selection is cleared just for this drawing and has to be set again, because
                // the drag works on the selected appointments.
                appointment->SetSelected(TRUE);
            }
        }
    }
    return 0;
}

void CLxPlannerViewSchedule::OnDrawUpDownIcons(CDC* pDC)
{
    CLxPlannerView::OnDrawUpDownIcons(pDC);
}

void CLxPlannerViewSchedule::OnDrawAppointment(CDC* pDC, CLxAppointment* appointment, CLxAppointmentDrawStructEx* piece)
{
    if (!pDC || !pDC->GetSafeHdc() || !appointment || !piece)
        return;
    XSchedulePiece p;
    ReadSchedulePiece(p, appointment, piece, GetPlannerDrawFlags());
    XSavedClip clip(pDC);
    ClipSchedulePiece(pDC, p);
    // The colours have to be read before the fill, the strip and the frame, which all use them.
    p.colors = GetPieceColors(this, appointment, p.selected, !p.longOne, p.flags);
    if (p.selected && !p.framed)
        pDC->FillSolidRect(p.rect, p.colors.fill == kNoColor ? g_globalUiData.windowColor : p.colors.fill);
    else
        FillPiece(pDC, p.rect, p.colors.fill, p.colors.fill2, (p.flags & kScheduleGradient) != 0, p.longOne);
    DrawScheduleStrip(pDC, this, appointment, p);
    // Where the text may begin on a side the appointment continues past: the piece's edge, or after the strip.
    const CRect& placed = piece->GetRect();
    const int openLeft = p.strip.IsRectEmpty() ? placed.left : p.rect.left;

    const COLORREF oldText = pDC->SetTextColor(p.colors.text);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    DrawSchedulePieceFrame(pDC, p);
    if (p.regionMode)
        p.rect.DeflateRect(3, 0);
    else if (p.framed)
        p.rect.DeflateRect(2, 0);
    // Taken after the frame's inset but before the times narrow the rectangle, so that the inset
    // alone can be given back below.
    const int framedLeft = p.rect.left;

    BOOL textCut = FALSE;
    // All-day appointments show no times, whatever the flags. Bit 1 asks for the start of timed
    // ones, bit 2 for the times of those longer than a day.
    if (!appointment->IsAllDay() && (timeDisplayFlags & 3))
        DrawAppointmentTimes(pDC, appointment, piece, p.rect, p.longOne, textCut);

    // On a side where the appointment goes on beyond this piece the frame's inset is given back: the text and
    // edit rectangles run to the piece's edge there, keeping the room of any time drawn.
    CRect textRect = p.rect;
    const DWORD border = piece->GetBorder();
    // Subtracting the inset, instead of resetting to openLeft, keeps the room of a drawn time.
    // With openLeft at 110, framedLeft at 112 and the times having moved the left edge to 150, the
    // text rectangle starts at 148.
    if (!(border & 1))
        textRect.left -= framedLeft - openLeft;
    if (!(border & 2))
        textRect.right = placed.right;
    // Keeps the text and edit rectangles inside the visible grid when the bar is partly scrolled
    // away.
    textRect.IntersectRect(textRect, viewRect);
    piece->SetTextRect(textRect);
    piece->SetEditRect(textRect);

    const CString description = appointment->GetDescription();
    // The recurrence icon and the images come before the text; an image that does not fit cuts the text.
    BOOL iconsCut = FALSE;
    DrawAppointmentIcons(pDC, appointment, p.rect, FALSE, description, iconsCut);
    // When the icons already overflow the bar, the description isn't drawn at all and the tooltip
    // has to carry it.
    if (iconsCut && !description.IsEmpty()) {
        textCut = TRUE;
    } else if (!description.IsEmpty()) {
        CRect area(p.rect.left + 4, p.rect.top, p.rect.right - 1, p.rect.bottom - 1);
        pDC->DrawText(description, &area, kScheduleDescriptionFormat);
        // The text format has no ellipsis, so a cut description can't be told from the drawing;
        // measuring it is what requests the tooltip.
        if (pDC->GetTextExtent(description).cx > area.Width())
            textCut = TRUE;
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    piece->SetToolTipNeeded(textCut);
}

// Draws the times and takes their room off rect, which the caller then uses for icons and text.
// textCut is only ever set to TRUE here, so the caller must initialise it.
void CLxPlannerViewSchedule::DrawAppointmentTimes(CDC* pDC, CLxAppointment* appointment,
                                                  CLxAppointmentDrawStructEx* piece, CRect& rect, BOOL longOne,
                                                  BOOL& textCut)
{
    const DWORD flags = GetPlannerDrawFlags();
    const DWORD border = piece->GetBorder();
    const COleDateTime& start = appointment->GetStart();
    const COleDateTime& finish = appointment->GetFinish();
    const BOOL skipMidnight = (timeDisplayFlags & 4) != 0;
    BOOL showStart = TRUE;
    BOOL showFinish = TRUE;
    if (longOne) {
        // A long appointment may be spread over several pieces. The start goes on the piece that
        // holds its beginning (border bit 1), the finish on the one that holds its end (bit 2),
        // and either is dropped at midnight when the flags ask for it.
        showStart = (border & 1) && !(skipMidnight && IsMidnight(start));
        showFinish = (border & 2) && !(skipMidnight && IsMidnight(finish));
    }
    const CSize icon = GetClockIconSize();
    // Long appointments use clock icons when these have a size and text isn't asked for; otherwise
    // the code goes on to draw the times as text.
    if (longOne && !(flags & kScheduleTimesAsText) && icon.cx > 0 && icon.cy > 0) {
        if (!(timeDisplayFlags & 2))
            return;
        const int y = rect.top + (rect.Height() - icon.cy) / 2;
        if (showStart) {
            DrawClockIcon(pDC, CPoint(rect.left + 3, y), start);
            rect.left += icon.cx + 5;
        }
        if (showFinish) {
            DrawClockIcon(pDC, CPoint(rect.right - icon.cx - 2, y), finish);
            rect.right -= icon.cx + 4;
        }
        return;
    }
    const COLORREF color =
        CLxVisualManager::GetInstance()->GetAppointmentTextColor(this, appointment->IsSelected(), !longOne, flags);
    const COLORREF oldText = color != kNoColor ? pDC->SetTextColor(color) : pDC->GetTextColor();
    int width = 0;
    int space = 0;
    MeasureTimeTexts(pDC, TRUE, width, space);
    // Times are drawn only if room remains for a description: two time widths for a timed bar,
    // three for a long one. With a width of 40 and a space of 5 that means at least 90 or 135
    // pixels. A narrower bar omits the times and asks for a tooltip.
    if (rect.Width() < (longOne ? 3 : 2) * (width + space)) {
        textCut = TRUE;
    } else if (longOne && (timeDisplayFlags & 2)) {
        if (showStart) {
            CRect box(rect.left + 2, rect.top, rect.left + 2 + width, rect.bottom);
            pDC->DrawText(appointment->GetStartText(), &box, kScheduleTimeFormat);
            rect.left = box.right + space;
        }
        if (showFinish) {
            CRect box(rect.right - 1 - width, rect.top, rect.right - 1, rect.bottom);
            pDC->DrawText(appointment->GetFinishText(), &box, kScheduleTimeFormat);
            rect.right = box.left - space;
        }
    } else if (!longOne && (timeDisplayFlags & 1)) {
        CRect box(rect.left, rect.top, rect.left + width, rect.bottom);
        pDC->DrawText(appointment->GetStartText(), &box, kScheduleTimeFormat);
        rect.left = box.right + space;
        // This view never shows a timed appointment's finish.
        textCut = TRUE;
    }
    pDC->SetTextColor(oldText);
}

BOOL CLxPlannerViewSchedule::OnTimer(UINT_PTR id)
{
    if (!HasControlWindow())
        return FALSE;
    if (id != kScheduleTimerId)
        return CLxPlannerView::OnTimer(id);
    const BOOL shown = IsCurrentTimeVisible();
    // The timer stops once the current time is out of view, but this call still repaints the bar a
    // last time without the mark, which removes the old one.
    if (!shown)
        StopCurrentTimeTimer(FALSE);
    SetLastTick(ReadClock());
    // Paints straight away, outside the normal paint cycle. The DC needs the control's window,
    // which was checked at the top.
    CClientDC dc(control);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    {
        XSavedClip clip(&dc);
        // OnDrawTimeBar also fills the lower half, where the busy strips lie, and this method
        // doesn't redraw them. Limiting the output to the upper half keeps them on screen.
        clip.Limit(CRect(timeBar.left, timeBar.top, timeBar.right, timeBar.Height() / 2 + timeBar.top));
        OnDrawTimeBar(&dc, timeBar, shown);
    }
    dc.SetBkMode(oldMode);
    return TRUE;
}
