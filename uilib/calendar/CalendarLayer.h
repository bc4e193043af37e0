// Installs what the calendar layer provides to the layers below it.
#pragma once
#include "uilib/foundation/LayerServices.h"

// Called once at start (by the program and by tests): the grid's date-time cells edit with the library's picker.
void LxRegisterCalendarLayer();
// Registers the area when the program has not (reporting the call it left out); its main classes call it.
inline void LxEnsureCalendarLayer()
{
    if (LxReportLayerMissing("calendar", "LxRegisterCalendarLayer()"))
        LxRegisterCalendarLayer();
}
