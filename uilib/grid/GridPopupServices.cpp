// The grid's popup services and their default: no filter drop-down.
#include "framework/Pch.h"
#include "uilib/grid/GridPopupServices.h"

namespace {

CLxServicesSlot& GridPopupServicesSlot()
{
    static CLxGridPopupServices defaults;
    static CLxServicesSlot slot("toolbars", "CLxGridPopupServices", defaults);
    return slot;
}

// Listed at the latest by this file's static initialisation.
[[maybe_unused]] const bool g_gridPopupSlotListed = (GridPopupServicesSlot(), true);

} // namespace

BOOL CLxGridPopupServices::OpenFilterPopup(CLxGridCtrl*, HMENU, UINT, DIRU_FILTER_COLUMN_INFO*, const CStringList&,
                                           CPoint)
{
    return FALSE;
}

CLxGridPopupServices& LxGridPopupServices()
{
    return static_cast<CLxGridPopupServices&>(GridPopupServicesSlot().Current());
}

CLxGridPopupServices* LxSetGridPopupServices(CLxGridPopupServices* services)
{
    return static_cast<CLxGridPopupServices*>(GridPopupServicesSlot().Set(services));
}
