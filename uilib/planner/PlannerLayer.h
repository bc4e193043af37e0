// Installs what the planner layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any look draws a planner view.
void LxRegisterPlannerLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsurePlannerLayer()
{
    if (LxReportLayerMissing("planner", "LxRegisterPlannerLayer()"))
        LxRegisterPlannerLayer();
}
