// Installs what the graphics layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any graphics manager is created.
void LxRegisterGraphicsLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureGraphicsLayer()
{
    if (LxReportLayerMissing("graphics", "LxRegisterGraphicsLayer()"))
        LxRegisterGraphicsLayer();
}
