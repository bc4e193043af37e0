// Installs what the customize layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any frame offers customisation.
void LxRegisterCustomizeLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureCustomizeLayer()
{
    if (LxReportLayerMissing("customize", "LxRegisterCustomizeLayer()"))
        LxRegisterCustomizeLayer();
}
