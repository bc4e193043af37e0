// Registers what the grid area provides to the areas below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any grid is drawn.
void LxRegisterGridLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureGridLayer()
{
    if (LxReportLayerMissing("grid", "LxRegisterGridLayer()"))
        LxRegisterGridLayer();
}
