// Installs what the toolbar layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any tool bar is drawn.
void LxRegisterToolbarsLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureToolbarsLayer()
{
    if (LxReportLayerMissing("toolbars", "LxRegisterToolbarsLayer()"))
        LxRegisterToolbarsLayer();
}
