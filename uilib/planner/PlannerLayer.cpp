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
#include "uilib/visual/LookServices.h"
#include "uilib/visual/PlannerLookAccess.h"

namespace {

class PlannerLookServices : public CLxPlannerLookServices {
public:
    BOOL ReadView(CLxPlannerView* view, LxPlannerViewLook& look) override
    {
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
