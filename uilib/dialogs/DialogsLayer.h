// Registers what the dialogs area provides to the areas below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any library window is created.
void LxRegisterDialogsLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureDialogsLayer()
{
    if (LxReportLayerMissing("dialogs", "LxRegisterDialogsLayer()"))
        LxRegisterDialogsLayer();
}
