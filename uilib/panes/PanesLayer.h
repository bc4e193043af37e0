// Installs what the panes layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any tasks pane is created.
void LxRegisterPanesLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsurePanesLayer()
{
    if (LxReportLayerMissing("panes", "LxRegisterPanesLayer()"))
        LxRegisterPanesLayer();
}
