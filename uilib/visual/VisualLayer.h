// Registers what the visual area provides to the areas below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any window is drawn.
void LxRegisterVisualLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureVisualLayer()
{
    if (LxReportLayerMissing("visual", "LxRegisterVisualLayer()"))
        LxRegisterVisualLayer();
}
