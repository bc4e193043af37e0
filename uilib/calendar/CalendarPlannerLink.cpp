// CLxCalendar: the link to a planner control, which takes the calendar's key presses and planner data dropped
// onto its days.
#include "framework/Pch.h"
#include "uilib/calendar/Calendar.h"

#include "uilib/calendar/CalendarPlannerServices.h"

namespace {

// Lets the calendar act as a drop target for planner appointments. SetLinkedPlanner registers the
// target; a drag then runs through enter, over, and leave or drop, with HitTestDropDay matching
// the point to a day cell. The handlers share dragFeedbackRect, which is empty while no frame is
// shown, and leave judging the data and carrying out the drop to the planner services.
const SIZE kDragFrame = {2, 2};

} // namespace

// The drop target is made on the first link and reused for later planners, being revoked before
// each change. A null planner leaves it revoked, and a null target from the services gives a link
// without drops.
void CLxCalendar::SetLinkedPlanner(CLxPlannerManagerCtrl* planner)
{
    if (planner == linkedPlanner)
        return;
    if (dropTarget != nullptr)
        dropTarget->Revoke();
    linkedPlanner = planner;
    if (planner == nullptr)
        return;
    if (dropTarget == nullptr)
        dropTarget = LxCalendarPlannerServices().CreateDropTarget(this);
    if (dropTarget != nullptr && GetSafeHwnd() != nullptr)
        dropTarget->Register(this);
}

BOOL CLxCalendar::HitTestDropDay(int x, int y, COleDateTime& day, CRect& cell) const
{
    int where = 0;
    day = HitTestDay(x, y, where, &cell);
    return where == 0 && day.GetStatus() == COleDateTime::valid && day.m_dt != 0.0;
}

// DrawDragRect inverts pixels, so drawing a frame a second time erases it. The from rectangle must
// be exactly the frame last drawn, or traces stay on the screen.
void CLxCalendar::MoveDragFeedback(const CRect& from, const CRect& to)
{
    if (GetSafeHwnd() == nullptr || (from.IsRectEmpty() && to.IsRectEmpty()))
        return;
    CClientDC dc(this);
    dc.DrawDragRect(to, kDragFrame, from.IsRectEmpty() ? nullptr : &from, kDragFrame);
}

DROPEFFECT CLxCalendar::OnDragEnter(COleDataObject* data, DWORD keyState, int x, int y)
{
    dragFeedbackRect.SetRectEmpty();
    return OnDragOver(data, keyState, x, y);
}

DROPEFFECT CLxCalendar::OnDragOver(COleDataObject* data, DWORD keyState, int x, int y)
{
    const CRect old = dragFeedbackRect;
    dragFeedbackRect.SetRectEmpty();
    DROPEFFECT effect = DROPEFFECT_NONE;
    CLxCalendarPlannerServices& planner = LxCalendarPlannerServices();
    COleDateTime day;
    CRect cell;
    if (linkedPlanner != nullptr && planner.IsPlannerDataAvailable(data) && !planner.IsReadOnly(linkedPlanner) &&
        HitTestDropDay(x, y, day, cell)) {
        effect = (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        dragFeedbackRect = cell;
    }
    // Moving within one cell leaves both rectangles equal, so the frame is neither inverted away
    // nor redrawn.
    if (old != dragFeedbackRect)
        MoveDragFeedback(old, dragFeedbackRect);
    return effect;
}

void CLxCalendar::OnDragLeave()
{
    if (dragFeedbackRect.IsRectEmpty())
        return;
    MoveDragFeedback(dragFeedbackRect, CRect());
    dragFeedbackRect.SetRectEmpty();
}

BOOL CLxCalendar::OnDrop(COleDataObject* data, DROPEFFECT effect, int x, int y)
{
    // The frame goes first, so that a refused drop leaves none behind.
    OnDragLeave();
    if (effect != DROPEFFECT_MOVE && effect != DROPEFFECT_COPY)
        return FALSE;
    COleDateTime day;
    CRect cell;
    if (linkedPlanner == nullptr || !HitTestDropDay(x, y, day, cell))
        return FALSE;
    return LxCalendarPlannerServices().DropAtDate(linkedPlanner, data, effect, day);
}
