// Installs what the sheets layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests) before any sheet or alert is created.
void LxRegisterSheetsLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureSheetsLayer()
{
    if (LxReportLayerMissing("sheets", "LxRegisterSheetsLayer()"))
        LxRegisterSheetsLayer();
}
