// Records through which the looks read planner views and appointments (see LookServices.h).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxPlannerView;

// "No colour" in planner colours.
constexpr COLORREF kPlannerNoColor = 0xFF000000;

// What the looks read of a planner view and its planner control.
struct LxPlannerViewLook
{
    BOOL dayView = FALSE;      // a day view or a view derived from it
    BOOL monthView = FALSE;
    BOOL scheduleView = FALSE;
    BOOL multiView = FALSE;                      // the multi-resource day view
    COLORREF appointmentColor = kPlannerNoColor; // the planner control's appointment colour
    COLORREF backgroundColor = kPlannerNoColor;  // the planner control's background colour
    int mode = 0;                                // the planner control's mode value
    int viewLeft = 0;                            // the left edge of the view's rectangle (after a time bar)
};

LxPlannerViewLook ReadPlannerViewLook(CLxPlannerView* view);
