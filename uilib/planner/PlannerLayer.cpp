// Everything the planner area registers for lower areas: how the looks read its views and appointments.
#include "framework/Pch.h"
#include "uilib/planner/PlannerLayer.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/CalendarPlannerServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/planner/PlannerClipboard.h"
#include "uilib/planner/PlannerManagerCtrl.h"
#include "uilib/planner/views/PlannerColors.h"
#include "uilib/planner/views/PlannerViewBasic.h"
#include "uilib/planner/views/PlannerViewDay.h"
#include "uilib/planner/views/PlannerViewMonth.h"
#include "uilib/planner/views/PlannerViewMulti.h"
#include "uilib/planner/views/PlannerViewSchedule.h"
#include "uilib/planner/views/PlannerViewWeek.h"
#include "uilib/planner/views/PlannerViewWorkWeek.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"

namespace {

class PlannerLookServices : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
        const int type = ViewType(view);
        if (type < 0)
            return FALSE;
        // A day view or any view built on it (the schedule view too); a basic view by the type it stands for.
        look.dayView = view->IsKindOf(RUNTIME_CLASS(CLxPlannerViewDay)) || type == PlannerViewType::Day ||
                       type == PlannerViewType::WorkWeek || type == PlannerViewType::Multi;
        look.monthView = type == PlannerViewType::Month;
        look.multiView = type == PlannerViewType::Multi;
        look.scheduleView = type == PlannerViewType::Schedule;
        look.mode = type;
        look.viewLeft = view->GetViewRect().left;
        // The planner control keeps no background or appointment colour of its own, so both stay none and the
        // looks take their default colours.
        return TRUE;
    }

    // The type a view stands for; -1 for no planner view. The views built on the day view are asked first.
    static int ViewType(CLxPlannerView* view)
    {
        if (!view)
            return -1;
        if (auto* basic = DYNAMIC_DOWNCAST(CLxPlannerViewBasic, view))
            return basic->GetViewType();
        const struct {
            CRuntimeClass* viewClass;
            int type;
        } kinds[] = {
            {RUNTIME_CLASS(CLxPlannerViewSchedule), PlannerViewType::Schedule},
            {RUNTIME_CLASS(CLxPlannerViewMulti), PlannerViewType::Multi},
            {RUNTIME_CLASS(CLxPlannerViewWorkWeek), PlannerViewType::WorkWeek},
            {RUNTIME_CLASS(CLxPlannerViewDay), PlannerViewType::Day},
            {RUNTIME_CLASS(CLxPlannerViewWeek), PlannerViewType::Week},
            {RUNTIME_CLASS(CLxPlannerViewMonth), PlannerViewType::Month},
        };
        for (const auto& kind : kinds)
            if (view->IsKindOf(kind.viewClass))
                return kind.type;
        return -1;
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

// A month calendar linked to a planner control reaches it through these.
class CalendarPlannerServices : public CLxCalendarPlannerServices {
public:
    CWnd* PlannerWindow(CLxPlannerManagerCtrl* planner) override { return planner; }

    BOOL IsPlannerDataAvailable(COleDataObject* data) override
    {
        return CLxPlannerManagerCtrl::IsClipboardFormatAvailable(data);
    }

    BOOL IsReadOnly(CLxPlannerManagerCtrl* planner) override { return !planner || planner->readOnly; }

    BOOL DropAtDate(CLxPlannerManagerCtrl* planner, COleDataObject* data, DROPEFFECT effect,
                    const COleDateTime& date) override
    {
        return planner && planner->OnDropAtDate(data, effect, date);
    }

    COleDropTarget* CreateDropTarget(CLxCalendar* owner) override
    {
        auto* target = new CLxPlannerDropTarget;
        target->ownerCalendar = owner;
        return target;
    }

    void CalendarDestroyed(CLxPlannerManagerCtrl* planner, CLxCalendar* calendar) override
    {
        if (planner && planner->GetCalendar() == calendar)
            planner->SetCalendar(nullptr);
    }
};

} // namespace

void LxRegisterPlannerLayer()
{
    static PlannerLookServices looks;
    LxSetPlannerLookServices(&looks);
    static CalendarPlannerServices calendarLink;
    LxSetCalendarPlannerServices(&calendarLink);
    LxMarkLayerRegistered("planner");
}
