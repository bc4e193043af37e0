// Installs what the docking layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any bar is drawn.
void LxRegisterDockingLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureDockingLayer()
{
    if (LxReportLayerMissing("docking", "LxRegisterDockingLayer()"))
        LxRegisterDockingLayer();
}
