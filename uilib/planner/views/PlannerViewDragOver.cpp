// CLxPlannerView: following appointments dragged over the view.
#include "framework/Pch.h"
#include "uilib/planner/views/PlannerView.h"

#include "framework/OleDragDrop.h"
#include "uilib/planner/PlannerManagerCtrl.h"

namespace {

// Follows appointments dragged over the view: BeginDragChange notes the date the drag starts from,
// and OnDragOver turns a pointer position into a drop effect and a current date. layoutNeeded is
// cleared on entry and raised again when the effect, the date or the emptiness of the change
// differs from before.
BOOL PlannerSameDate(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetStatus() == b.GetStatus() && (a.GetStatus() != COleDateTime::valid || a.m_dt == b.m_dt);
}

} // namespace

BOOL CLxPlannerView::CanStartDrag(const CPoint& point) const
{
    const int hit = HitTestAppointment(point);
    return hit > HitDownIcon && !IsResizeHitCode(hit);
}

void CLxPlannerView::BeginDragChange(const CPoint& point)
{
    changeStartDate = GetDateFromPoint(point);
    changeCurrentDate = changeStartDate;
    layoutNeeded = 0;
}

DROPEFFECT CLxPlannerView::OnDragOver(COleDataObject*, DWORD keyState, CPoint point)
{
    const DROPEFFECT effect = GetDropEffect(keyState, point);
    BOOL changed = !control || effect != control->GetDragEffect();
    const BOOL emptyBefore = IsChangeOperationEmpty();
    layoutNeeded = 0;
    if (effect != DROPEFFECT_NONE) {
        const COleDateTime date = GetDateFromPoint(point);
        // A zero date stands for no date under the pointer, so the last real one stays in
        // changeCurrentDate.
        if (date.m_dt != 0.0 && !PlannerSameDate(date, changeCurrentDate)) {
            changeCurrentDate = date;
            changed = TRUE;
        }
    }
    if (changed || IsChangeOperationEmpty() != emptyBefore)
        layoutNeeded = 1;
    dragPreview = effect != DROPEFFECT_NONE;
    return effect;
}

DROPEFFECT CLxPlannerView::OnDragScroll(DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
