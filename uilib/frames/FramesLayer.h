// Installs what the frames layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any frame is created.
void LxRegisterFramesLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureFramesLayer()
{
    if (LxReportLayerMissing("frames", "LxRegisterFramesLayer()"))
        LxRegisterFramesLayer();
}
// Registers the frames' answers to the docking area (part of LxRegisterFramesLayer).
void LxRegisterFrameDockingLink();
