// The planner control's registered notification messages and its change operations.
#pragma once
#include "framework/Pch.h"

// The change operation a planner runs (one at a time).
namespace PlannerChangeOperation {
enum : int { None = 0, Cut = 1, Paste = 2, Drag = 3, Drop = 4 };
}

// Sent (or posted) to the control's notify window; the parameters are described where they are sent.
extern const UINT LXM_PLANNER_ADD_APPOINTMENT;
extern const UINT LXM_PLANNER_BEFORE_UPDATE_APPOINTMENT;
extern const UINT LXM_PLANNER_UPDATE_APPOINTMENT;
extern const UINT LXM_PLANNER_UPDATED_ALL_APPOINTMENTS;
extern const UINT LXM_PLANNER_REMOVE_APPOINTMENT;
extern const UINT LXM_PLANNER_REMOVE_ALL_APPOINTMENTS;
extern const UINT LXM_PLANNER_BEFORE_SELECT_APPOINTMENT;
extern const UINT LXM_PLANNER_SELECT_APPOINTMENT;
extern const UINT LXM_PLANNER_TYPE_CHANGED;
extern const UINT LXM_PLANNER_DATE_CHANGED;
extern const UINT LXM_PLANNER_RESOURCEID_CHANGED;
extern const UINT LXM_PLANNER_LBUTTONDBLCLK;
extern const UINT LXM_PLANNER_KEYDOWN;
extern const UINT LXM_PLANNER_ICONUPDOWN_CLICK;
extern const UINT LXM_PLANNER_DAYCAPTION_CLICK;
extern const UINT LXM_PLANNER_WEEKCAPTION_CLICK;
extern const UINT LXM_PLANNER_DROP_APPOINTMENTS;
extern const UINT LXM_PLANNER_DRAG_APPOINTMENTS;
extern const UINT LXM_PLANNER_BEGIN_CHANGE_OPERATION;
extern const UINT LXM_PLANNER_END_CHANGE_OPERATION;
