// Everything the planner area registers for lower areas: how the looks read its views and appointments.
#include "framework/Pch.h"
#include "uilib/planner/PlannerLayer.h"

#include "uilib/foundation/LayerServices.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerColors.h"
#include "uilib/planner/views/PlannerViewBasic.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/planner/views/PlannerViewWeek.h"
#include "uilib/planner/views/PlannerViewMonth.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"

namespace {

class PlannerLookServices : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
        if (view && view->IsKindOf(RUNTIME_CLASS(CLxPlannerViewMonth))) {
            look.monthView = TRUE;
            look.mode = PlannerViewType::Month;
            return TRUE;
        }
        auto* basic = DYNAMIC_DOWNCAST(CLxPlannerViewBasic, view);
        const CLxPlannerManagerCtrl* control = view ? view->GetPlannerCtrl() : nullptr;
        const BOOL known = view && (view->IsKindOf(RUNTIME_CLASS(CLxPlannerViewDay)) ||
                                    view->IsKindOf(RUNTIME_CLASS(CLxPlannerViewWeek)));
        if (!basic && !(known && control))
            return FALSE;
        // A view draws only while it is its control's current view.
        const int type = basic ? basic->GetViewType() : control->GetType();
        look.dayView =
            type == PlannerViewType::Day || type == PlannerViewType::WorkWeek || type == PlannerViewType::Multi;
        look.monthView = type == PlannerViewType::Month;
        look.scheduleView = type == PlannerViewType::Schedule;
        look.mode = type;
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

    void PlannerColors(COLORREF base, COLORREF* colors) override { GetPlannerColors(base, colors); }
};

} // namespace

void LxRegisterPlannerLayer()
{
    static PlannerLookServices looks;
    LxSetPlannerLookServices(&looks);
    LxMarkLayerRegistered("planner");
}
