// Everything the planner area registers for lower areas: how the looks read its views and appointments.
#include "framework/Pch.h"
#include "uilib/planner/PlannerLayer.h"

#include "uilib/foundation/LayerServices.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerViewBasic.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"

namespace {

class PlannerLookServices : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
        // The day view and the views built on it (work week, multi-resource).
        if (view && view->IsKindOf(RUNTIME_CLASS(CLxPlannerViewDay))) {
            look.dayView = TRUE;
            return TRUE;
        }
        auto* basic = DYNAMIC_DOWNCAST(CLxPlannerViewBasic, view);
        if (!basic)
            return FALSE;
        const int type = basic->GetViewType();
        look.dayView =
            type == PlannerViewType::Day || type == PlannerViewType::WorkWeek || type == PlannerViewType::Multi;
        look.monthView = type == PlannerViewType::Month;
        look.scheduleView = type == PlannerViewType::Schedule;
        return TRUE;
    }

    COLORREF AppointmentBackground(CLxAppointment* appointment) override
    {
        return appointment ? appointment->GetBackgroundColor() : kPlannerNoColor;
    }

    COLORREF AppointmentDuration(CLxAppointment* appointment) override
    {
        return appointment ? appointment->GetDurationColor() : kPlannerNoColor;
    }
};

} // namespace

void LxRegisterPlannerLayer()
{
    static PlannerLookServices looks;
    LxSetPlannerLookServices(&looks);
    LxMarkLayerRegistered("planner");
}
