// Everything the sheets area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/sheets/SheetsLayer.h"

#include "uilib/foundation/LayerServices.h"

// A library sheet's stored placement goes through the dialog implementation's own placement, which is what
// the lower areas do for any window they do not know; the area has no service of its own to offer yet.
void LxRegisterSheetsLayer()
{
    LxMarkLayerRegistered("sheets");
}
