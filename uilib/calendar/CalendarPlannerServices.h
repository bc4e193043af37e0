// CLxCalendarPlannerServices: what a month calendar linked to a planner control asks of it, offered by the
// planner area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "framework/OleDate.h"
#include "framework/OleDragDrop.h"
#include "uilib/foundation/LayerServices.h"

class CLxCalendar;
class CLxPlannerManagerCtrl;

// Registered by the planner area. Without it a calendar forwards no keys and takes no drops.
class CLxCalendarPlannerServices : public CLxLayerServices {
public:
    // The planner control's window (null by default).
    virtual CWnd* PlannerWindow(CLxPlannerManagerCtrl* planner);
    // Whether the data object offers the planner's clipboard format (FALSE by default).
    virtual BOOL IsPlannerDataAvailable(COleDataObject* data);
    // The planner's read-only state (TRUE by default).
    virtual BOOL IsReadOnly(CLxPlannerManagerCtrl* planner);
    // Moves or copies the dropped appointments to a day; TRUE when done (FALSE by default).
    virtual BOOL DropAtDate(CLxPlannerManagerCtrl* planner, COleDataObject* data, DROPEFFECT effect,
                            const COleDateTime& date);
    // A planner drop target (owned by the caller) that hands planner data to the calendar; null by default.
    virtual COleDropTarget* CreateDropTarget(CLxCalendar* owner);
    // The calendar goes: the planner forgets it when it is its linked one.
    virtual void CalendarDestroyed(CLxPlannerManagerCtrl* planner, CLxCalendar* calendar);
};

CLxCalendarPlannerServices& LxCalendarPlannerServices();
CLxCalendarPlannerServices* LxSetCalendarPlannerServices(CLxCalendarPlannerServices* services);
