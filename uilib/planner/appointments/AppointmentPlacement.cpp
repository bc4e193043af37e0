// CLxAppointment: where the views and printers placed it, its drawing by the view's painter and its hit test.
#include "framework/Pch.h"
#include "uilib/planner/appointments/Appointment.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/planner/print/PlannerPrint.h"
#include "uilib/planner/views/PlannerDates.h"
#include "uilib/planner/views/PlannerView.h"

namespace {

// Remembers where an appointment was laid out on screen and on paper, and draws and hit-tests it
// from that. The place is either one whole rectangle or a map of pieces for an appointment over
// several days, and view and printer keep separate sets of both. A layout pass resets the data,
// sets the rectangles by date and then the shown flags; drawing in the view then yields the text
// and edit rectangles that later queries read. A date of 0.0 stands for the whole appointment. In
// a border, bit 1 is the appointment's start edge and bit 2 its end edge.
BOOL IsWholeAppointmentDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.m_dt == 0.0;
}

// Places rect for date in map (or in whole for a one-day appointment); a midnight finish ends on the day before.
void PlaceAppointmentRect(CLxAppointmentDSMap& map, CRect& whole, const CLxAppointment& appointment, const CRect& rect,
                          const COleDateTime& date)
{
    const COleDateTime& start = appointment.GetStart();
    const COleDateTime& finish = appointment.GetFinish();
    // An appointment within one day never gets pieces, so the map stays empty and the other
    // methods fall back to the whole rectangle.
    if (IsWholeAppointmentDate(date) || IsSameDay(start, finish)) {
        whole = rect;
        return;
    }
    // Must be read before any Add below, since it decides how the border is worked out at the end.
    const BOOL first = map.IsEmpty();
    const BOOL isStart = IsSameDay(date, start);
    BOOL isFinish = IsSameDay(date, finish);
    BOOL handled = FALSE;
    const COleDateTimeSpan day(1, 0, 0, 0);
    // Take Monday 10:00 to Wednesday 00:00. Tuesday plus a day equals the finish, so Tuesday is
    // placed, Wednesday is added with Tuesday's rectangle, and Tuesday carries the end edge. If
    // Wednesday is then passed in itself, its rect is ignored and Tuesday's is used again.
    if (!appointment.IsAllDay() && finish.GetHour() == 0 && finish.GetMinute() == 0 &&
        (isFinish || date + day == finish)) {
        if (!first) {
            COleDateTime held = date;
            if (isFinish)
                held = date - day;
            else
                map.Add(date, rect);
            // Without a piece on the day before nothing carries the end.
            if (const CLxAppointmentDrawStruct* piece = map.Find(held))
                map.Add(held + day, CRect(piece->GetRect()));
            handled = TRUE;
        }
        // Also set when this is the first piece: Tuesday 10:00 to Wednesday 00:00 gets its single
        // Tuesday piece through the plain Add below, with the end edge on it.
        isFinish = TRUE;
    }
    if (!handled)
        map.Add(date, rect);
    CLxAppointmentDrawStruct* piece = map.Find(date);
    if (!piece)
        return;
    DWORD border = piece->GetBorder();
    // The first piece loses its start edge when the layout begins after the appointment does, for
    // instance on the second day of a trip that began the week before.
    if (first) {
        if (!isStart)
            border &= ~1u;
        if (isFinish)
            border |= 2;
    } else {
        // A later date may have joined an existing piece, so the end bit is set or cleared for the
        // newest day, while the start bit stays as the earlier days left it.
        border = isFinish ? (border | 2) : (border & ~2u);
    }
    piece->SetBorder(border);
}

// The piece holding date, or null for the whole appointment (date 0.0, no pieces, or none holding it).
CLxAppointmentDrawStruct* PieceForDate(const CLxAppointmentDSMap& map, const COleDateTime& date)
{
    // The || binds tighter than the ?:, so either condition gives null, which callers read as "use
    // the whole rectangle".
    return IsWholeAppointmentDate(date) || map.IsEmpty() ? nullptr : map.Find(date);
}

// Sets the shown flag of the piece holding date, or the whole flag without pieces; pieces that miss date keep theirs.
void SetShownForDate(CLxAppointmentDSMap& map, BOOL& whole, BOOL flag, const COleDateTime& date)
{
    if (IsWholeAppointmentDate(date) || map.IsEmpty())
        whole = flag;
    else if (CLxAppointmentDrawStruct* piece = map.Find(date))
        piece->SetVisible(flag);
}

int AppointmentEdgeWidth()
{
    return g_globalUtils.ScaleByDPI(4);
}

// The hit result inside rect (which holds point) for the edges that border allows; when two edges hold the point,
// the end edge wins for a piece and the start edge for the whole appointment.
int HitTestAppointmentRect(const CRect& rect, const CRect& text, DWORD border, const CPoint& point, int mode,
                           BOOL endWins)
{
    const int t = AppointmentEdgeWidth();
    int result = AppointmentHitBody;
    const BOOL side = (mode & HitTestBar) != 0;
    // Top and bottom are tried before left and right, so with both modes set a corner counts as
    // top or bottom.
    if (mode & HitTestBox) {
        const BOOL atStart = (border & 1) && rect.top <= point.y && point.y <= rect.top + t;
        const BOOL atEnd = (border & 2) && rect.bottom - t <= point.y && point.y <= rect.bottom;
        // Edge zones overlap in a low rectangle. With top 10, bottom 16 and t 4, y 13 lies in both
        // 10..14 and 12..16: a piece reports the bottom, a whole appointment the top.
        if (atEnd && (endWins || !atStart))
            result = AppointmentHitBottom;
        else if (atStart)
            result = AppointmentHitTop;
    }
    if (side && result == AppointmentHitBody) {
        const BOOL atStart = (border & 1) && rect.left <= point.x && point.x <= rect.left + t;
        const BOOL atEnd = (border & 2) && rect.right - t <= point.x && point.x <= rect.right;
        if (atEnd && (endWins || !atStart))
            result = AppointmentHitRight;
        else if (atStart)
            result = AppointmentHitLeft;
    }
    // What remains of the strip left of the text is the move handle. With rect.left 20 and
    // text.left 35, x 28 moves and x 35 is body. A text rectangle that was never set leaves the
    // strip without width, so the result stays body.
    if (result == AppointmentHitBody && CRect(rect.left, rect.top, text.left, rect.bottom).PtInRect(point))
        result = AppointmentHitMove;
    return result;
}

} // namespace

CLxAppointmentDrawStruct* CLxAppointment::FindViewPiece(const COleDateTime& date) const
{
    return PieceForDate(viewPieces, date);
}

CRect CLxAppointment::GetDrawRect(const COleDateTime& date) const
{
    const CLxAppointmentDrawStruct* piece = FindViewPiece(date);
    return piece ? piece->GetRect() : rectView;
}

void CLxAppointment::SetDrawRect(const CRect& rect, const COleDateTime& date)
{
    PlaceAppointmentRect(viewPieces, rectView, *this, rect, date);
}

BOOL CLxAppointment::IsVisibleDraw(const COleDateTime& date) const
{
    const CLxAppointmentDrawStruct* piece = FindViewPiece(date);
    return piece ? piece->IsVisible() : visibleDraw;
}

void CLxAppointment::SetVisibleDraw(BOOL flag, const COleDateTime& date)
{
    SetShownForDate(viewPieces, visibleDraw, flag, date);
}

// Everything ends up hidden as well as empty, so a new layout has to set the shown flags again.
// The pieces go too, so a pointer from FindViewPiece must not be kept across this call.
void CLxAppointment::ResetDraw()
{
    rectView.SetRectEmpty();
    rectEdit.SetRectEmpty();
    rectText.SetRectEmpty();
    visibleDraw = FALSE;
    toolTipNeeded = FALSE;
    viewPieces.RemoveAll();
    viewPieces.join = TRUE;
}

BOOL CLxAppointment::IsToolTipNeeded(const COleDateTime& date) const
{
    // The cast relies on viewPieces holding only CLxAppointmentDrawStructEx pieces; a plain piece
    // there would be read past its end. The other casts of view pieces rest on the same rule.
    const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(FindViewPiece(date));
    return piece ? piece->IsToolTipNeeded() : toolTipNeeded;
}

CRect CLxAppointment::GetEditRect(const COleDateTime& date) const
{
    const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(FindViewPiece(date));
    return piece ? piece->GetEditRect() : rectEdit;
}

CRect CLxAppointment::GetTextRect(const COleDateTime& date) const
{
    const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(FindViewPiece(date));
    return piece ? piece->GetTextRect() : rectText;
}

CRect CLxAppointment::GetPrintRect(const COleDateTime& date) const
{
    const CLxAppointmentDrawStruct* piece = PieceForDate(printPieces, date);
    return piece ? piece->GetRect() : rectPrint;
}

void CLxAppointment::SetPrintRect(const CRect& rect, const COleDateTime& date)
{
    PlaceAppointmentRect(printPieces, rectPrint, *this, rect, date);
}

BOOL CLxAppointment::IsPrintVisible(const COleDateTime& date) const
{
    const CLxAppointmentDrawStruct* piece = PieceForDate(printPieces, date);
    return piece ? piece->IsVisible() : printVisible;
}

void CLxAppointment::SetPrintVisible(BOOL flag, const COleDateTime& date)
{
    SetShownForDate(printPieces, printVisible, flag, date);
}

void CLxAppointment::ResetPrintData()
{
    rectPrint.SetRectEmpty();
    printVisible = FALSE;
    printPieces.RemoveAll();
}

BOOL CLxAppointment::PointInRect(const CPoint& point) const
{
    // Once there are pieces, rectView is not consulted, so a rectangle left from a one-day layout
    // cannot match.
    if (!viewPieces.IsEmpty())
        return viewPieces.PointInRect(point);
    return visibleDraw && rectView.PtInRect(point);
}

BOOL CLxAppointment::PointInText(const CPoint& point) const
{
    if (!viewPieces.IsEmpty())
        return viewPieces.PointInTextRect(point);
    return visibleDraw && rectText.PtInRect(point);
}

CRect CLxAppointment::GetVisibleRect(BOOL first) const
{
    const CRect rect = viewPieces.GetVisibleRect(first);
    // An empty result from the map means that no piece shows, and the whole rectangle stands in if
    // it is shown.
    if (visibleDraw && rect == CRect())
        return rectView;
    return rect;
}

void CLxAppointment::AdjustEditRect(const CPoint& point)
{
    if (viewPieces.IsEmpty())
        return;
    // Copies the edit rectangle of the piece under point into rectEdit, which GetEditRect returns
    // for date 0.0. A point outside the shown pieces leaves rectEdit as it was.
    if (const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(viewPieces.FindByPoint(point)))
        rectEdit = piece->GetEditRect();
}

void CLxAppointment::AdjustToolTipRect(CRect& rect, BOOL vertical) const
{
    // Long appointments are bars with their ends at left and right, so they are narrowed sideways
    // even when vertical is set.
    if (allDay || IsLongerThanDay())
        rect.DeflateRect(4, 0);
    else if (vertical)
        rect.DeflateRect(0, 4);
}

void CLxAppointment::OnDraw(CDC* pDC, CLxPlannerView* view)
{
    if (!pDC || !pDC->GetSafeHdc() || !view)
        return;
    if (!viewPieces.IsEmpty()) {
        for (INT_PTR i = 0; i < viewPieces.GetCount(); ++i) {
            auto* piece = static_cast<CLxAppointmentDrawStructEx*>(viewPieces.GetAt(i).piece);
            if (piece->IsVisible())
                view->OnDrawAppointment(pDC, this, piece);
        }
        return;
    }
    if (rectView.IsRectEmpty() || !visibleDraw)
        return;
    // The painter works on pieces, so the whole appointment is wrapped in a temporary one with
    // both edges (1 + 2 = 3).
    CLxAppointmentDrawStructEx whole;
    whole.SetRect(rectView);
    whole.SetBorder(3);
    whole.SetToolTipNeeded(toolTipNeeded);
    view->OnDrawAppointment(pDC, this, &whole);
    // The temporary piece dies on return, so what the painter found is copied back for later hit
    // tests and editing.
    toolTipNeeded = whole.IsToolTipNeeded();
    rectEdit = whole.GetEditRect();
    rectText = whole.GetTextRect();
}

void CLxAppointment::OnDrawForDate(CDC* pDC, CLxPlannerView* view, const COleDateTime& date)
{
    if (!pDC || !pDC->GetSafeHdc() || !view)
        return;
    // Falls back to OnDraw, which with date 0.0 paints the pieces of all days and not just one.
    if (viewPieces.IsEmpty() || IsWholeAppointmentDate(date)) {
        OnDraw(pDC, view);
        return;
    }
    auto* piece = static_cast<CLxAppointmentDrawStructEx*>(viewPieces.Find(date));
    if (piece && piece->IsVisible())
        view->OnDrawAppointment(pDC, this, piece);
}

void CLxAppointment::OnDrawInRect(CDC* pDC, COLORREF, COLORREF, const CSize*, DWORD)
{
    if (!pDC || !pDC->GetSafeHdc() || !printer)
        return;
    if (!printPieces.IsEmpty()) {
        for (INT_PTR i = 0; i < printPieces.GetCount(); ++i) {
            CLxAppointmentDrawStruct* piece = printPieces.GetAt(i).piece;
            if (piece->IsVisible())
                printer->OnDrawAppointment(pDC, this, piece);
        }
        return;
    }
    if (rectPrint.IsRectEmpty() || !printVisible)
        return;
    // A plain piece is enough here, as nothing is read back after printing.
    CLxAppointmentDrawStruct whole;
    whole.SetRect(rectPrint);
    whole.SetBorder(3);
    printer->OnDrawAppointment(pDC, this, &whole);
}

int CLxAppointment::HitTest(const CPoint& point) const
{
    // Bars are resized at left and right, boxes at top and bottom, so just one pair of edges is
    // tested.
    return HitTestEx(point, allDay || IsLongerThanDay() ? HitTestBar : HitTestBox);
}

int CLxAppointment::HitTestEx(const CPoint& point, int mode) const
{
    if (!viewPieces.IsEmpty()) {
        const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(viewPieces.FindByPoint(point));
        // A miss on the shown pieces is final; the whole rectangle is not tried.
        if (!piece)
            return AppointmentHitNone;
        return HitTestAppointmentRect(piece->GetRect(), piece->GetTextRect(), piece->GetBorder(), point, mode, TRUE);
    }
    if (!visibleDraw || !rectView.PtInRect(point))
        return AppointmentHitNone;
    return HitTestAppointmentRect(rectView, rectText, 3, point, mode, FALSE);
}
