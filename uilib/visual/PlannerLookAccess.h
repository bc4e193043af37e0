// Records and access hooks through which the looks read planner views and appointments.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxPlannerView;
class CLxAppointment;

// "No colour" in planner colours.
constexpr COLORREF kPlannerNoColor = 0xFF000000;

// What the looks read of a planner view and its planner control.
struct LxPlannerViewLook
{
    BOOL dayView = FALSE;      // a day view or a view derived from it
    BOOL monthView = FALSE;
    BOOL scheduleView = FALSE;
    COLORREF appointmentColor = kPlannerNoColor; // the planner control's appointment colour
    int mode = 0;                                // the planner control's mode value
};

// Installed by the planner layer; a null hook leaves the record at its defaults.
struct LxPlannerLookAccess
{
    static BOOL (*view)(CLxPlannerView* view, LxPlannerViewLook& look);
    // An appointment's own background colour (kPlannerNoColor: none).
    static COLORREF (*appointmentBackground)(CLxAppointment* appointment);
};

LxPlannerViewLook ReadPlannerViewLook(CLxPlannerView* view);
