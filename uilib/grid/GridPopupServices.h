// CLxGridPopupServices: the popup menus a grid opens, offered by the area that holds the library's popup menus.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxGridCtrl;
struct DIRU_FILTER_COLUMN_INFO;

// Registered by the toolbars area. Without it a grid opens no filter drop-down.
class CLxGridPopupServices : public CLxLayerServices {
public:
    // Opens a column's filter drop-down at a screen point, parented to the grid: the menu's commands (copied; the
    // caller keeps the menu) above a check list of the values that edits the record (not owned) and sends the
    // command to the grid when applied. Any other open library popup menu is closed first. FALSE (the default)
    // when it cannot be opened.
    virtual BOOL OpenFilterPopup(CLxGridCtrl* grid, HMENU menu, UINT command, DIRU_FILTER_COLUMN_INFO* info,
                                 const CStringList& values, CPoint at);
};

CLxGridPopupServices& LxGridPopupServices();
CLxGridPopupServices* LxSetGridPopupServices(CLxGridPopupServices* services);
