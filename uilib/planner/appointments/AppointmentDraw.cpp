// Pieces of a placed appointment and the map that joins consecutive days of one row into one piece.
#include "framework/Pch.h"
#include "uilib/planner/appointments/AppointmentDraw.h"

#include "uilib/planner/views/PlannerDates.h"

namespace {

// a <= b with both dates valid.
BOOL DrawDateAtMost(const COleDateTime& a, const COleDateTime& b)
{
    // An invalid date fails in either position, so Find never matches one.
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid && a.m_dt <= b.m_dt;
}

} // namespace

// A reset piece is hidden too, so FindByPoint and GetVisibleRect pass over it until it is made
// visible again.
void CLxAppointmentDrawStruct::Reset()
{
    rect.SetRectEmpty();
    border = 0;
    visible = FALSE;
}

void CLxAppointmentDrawStructEx::Reset()
{
    // The qualified call is needed: a plain Reset() would call this method again without end.
    CLxAppointmentDrawStruct::Reset();
    toolTipNeeded = FALSE;
    editRect.SetRectEmpty();
    textRect.SetRectEmpty();
}

CLxAppointmentDSMap::~CLxAppointmentDSMap()
{
    RemoveAll();
}

CLxAppointmentDrawStruct* CLxAppointmentDSMap::CreateDrawStruct() const
{
    return new CLxAppointmentDrawStruct;
}

void CLxAppointmentDSMap::Add(const COleDateTime& date, const CRect& rect)
{
    // A date already covered gets no new piece; the rectangle is replaced for all the days its
    // piece holds, and the border stays.
    if (CLxAppointmentDrawStruct* found = Find(date)) {
        found->SetRect(rect);
        return;
    }
    DWORD border = 1;
    if (intervals.GetSize() > 0) {
        XDateInterval& last = intervals[intervals.GetSize() - 1];
        CLxAppointmentDrawStruct* piece = last.piece;
        const CRect& joined = piece->GetRect();
        // Only the newest interval can grow, so days must be added in ascending order to join.
        // With equal top and bottom, spans 0..100 and 100..200 on consecutive days become one
        // piece 0..200.
        if (join && last.finish < date && PlannerWholeDays(date - last.finish) <= 1 && joined.top == rect.top &&
            joined.bottom == rect.bottom) {
            CRect united;
            united.UnionRect(joined, rect);
            piece->SetRect(united);
            piece->SetBorder(piece->GetBorder() | 2);
            last.finish = date;
            return;
        }
        // Bit 2 moves on to the newest piece: three days that don't join end with borders 1, 0 and
        // 2.
        piece->SetBorder(piece->GetBorder() & ~2u);
        border = 2;
    }
    XDateInterval interval;
    interval.start = date;
    interval.finish = date;
    interval.piece = CreateDrawStruct();
    interval.piece->SetBorder(border);
    interval.piece->SetRect(rect);
    intervals.Add(interval);
}

CLxAppointmentDrawStruct* CLxAppointmentDSMap::Find(const COleDateTime& date) const
{
    for (INT_PTR i = 0; i < intervals.GetSize(); ++i) {
        const XDateInterval& interval = intervals[i];
        // Both ends count, and the time of day is compared too: noon on the finish day lies beyond
        // a finish stored as midnight.
        if (DrawDateAtMost(interval.start, date) && DrawDateAtMost(date, interval.finish))
            return interval.piece;
    }
    return nullptr;
}

CLxAppointmentDrawStruct* CLxAppointmentDSMap::FindByPoint(const CPoint& point) const
{
    // Where visible pieces overlap, the one added first wins.
    for (INT_PTR i = 0; i < intervals.GetSize(); ++i) {
        CLxAppointmentDrawStruct* piece = intervals[i].piece;
        if (piece->IsVisible() && piece->GetRect().PtInRect(point))
            return piece;
    }
    return nullptr;
}

CRect CLxAppointmentDSMap::GetVisibleRect(BOOL first) const
{
    const INT_PTR count = intervals.GetSize();
    for (INT_PTR n = 0; n < count; ++n) {
        // With three pieces, a false first visits indexes 2, 1, 0.
        const CLxAppointmentDrawStruct* piece = intervals[first ? n : count - 1 - n].piece;
        if (piece->IsVisible())
            return piece->GetRect();
    }
    return CRect();
}

void CLxAppointmentDSMap::RemoveAll()
{
    // The map owns its pieces, so pointers obtained from Find or FindByPoint dangle after this.
    for (INT_PTR i = 0; i < intervals.GetSize(); ++i)
        delete intervals[i].piece;
    intervals.RemoveAll();
}

CLxAppointmentDrawStruct* CLxAppointmentDSExMap::CreateDrawStruct() const
{
    return new CLxAppointmentDrawStructEx;
}

BOOL CLxAppointmentDSExMap::PointInTextRect(const CPoint& point) const
{
    for (INT_PTR i = 0; i < GetCount(); ++i) {
        // The cast holds because this map's CreateDrawStruct makes the extended type.
        const auto* piece = static_cast<const CLxAppointmentDrawStructEx*>(GetAt(i).piece);
        if (piece->IsVisible() && piece->GetTextRect().PtInRect(point))
            return TRUE;
    }
    return FALSE;
}
