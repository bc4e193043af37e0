// Installs what the colors layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any edit opens its calculator.
void LxRegisterColorsLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureColorsLayer()
{
    if (LxReportLayerMissing("colors", "LxRegisterColorsLayer()"))
        LxRegisterColorsLayer();
}
