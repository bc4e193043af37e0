// The calendar's planner services and their defaults: no planner, nothing forwarded or dropped.
#include "framework/Pch.h"
#include "uilib/calendar/CalendarPlannerServices.h"

namespace {

// Keeps the planner services in use behind one slot, with a default object that reports no planner
// data and refuses drops. The calendar's link code fetches them through LxCalendarPlannerServices
// whenever it needs them and keeps no pointer of its own. The defaults are constructed before the
// slot that refers to them, and so outlive it.
CLxServicesSlot& CalendarPlannerServicesSlot()
{
    static CLxCalendarPlannerServices defaults;
    static CLxServicesSlot slot("planner", "CLxCalendarPlannerServices", defaults);
    return slot;
}

// Listed at the latest by this file's static initialisation.
[[maybe_unused]] const bool g_calendarPlannerSlotListed = (CalendarPlannerServicesSlot(), true);

} // namespace

CWnd* CLxCalendarPlannerServices::PlannerWindow(CLxPlannerManagerCtrl*)
{
    return nullptr;
}

BOOL CLxCalendarPlannerServices::IsPlannerDataAvailable(COleDataObject*)
{
    return FALSE;
}

BOOL CLxCalendarPlannerServices::IsReadOnly(CLxPlannerManagerCtrl*)
{
    return TRUE;
}

BOOL CLxCalendarPlannerServices::DropAtDate(CLxPlannerManagerCtrl*, COleDataObject*, DROPEFFECT, const COleDateTime&)
{
    return FALSE;
}

COleDropTarget* CLxCalendarPlannerServices::CreateDropTarget(CLxCalendar*)
{
    // SetLinkedPlanner takes null as no drop target and skips the registration.
    return nullptr;
}

void CLxCalendarPlannerServices::CalendarDestroyed(CLxPlannerManagerCtrl*, CLxCalendar*) {}

CLxCalendarPlannerServices& LxCalendarPlannerServices()
{
    // The cast relies on the slot holding only this type; LxSetCalendarPlannerServices accepts no
    // other.
    return static_cast<CLxCalendarPlannerServices&>(CalendarPlannerServicesSlot().Current());
}

CLxCalendarPlannerServices* LxSetCalendarPlannerServices(CLxCalendarPlannerServices* services)
{
    return static_cast<CLxCalendarPlannerServices*>(CalendarPlannerServicesSlot().Set(services));
}
