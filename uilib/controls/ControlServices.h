// The services of higher uilib areas that the controls call: one interface per providing area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxDropDownList;
class CLxDropDownListWindow;
class CLxToolBar;

// Registered by the toolbars area (its menus). The defaults answer null.
class CLxToolbarControlServices : public CLxLayerServices {
public:
    // The toolbar a window is, whose tips a tooltip control shows; null when none.
    virtual CLxToolBar* ToolBarFromWindow(CWnd* window);
    // The window of the open library popup menu, or null.
    virtual HWND ActivePopupMenuWindow();
    // Appends the items of a toolbar font button built with these filters, in its order, as new font entries
    // (CLxFontDesc) the caller owns. The default lists the screen's fonts as such a button does.
    virtual void ListToolbarFonts(int fontTypes, BYTE charset, BYTE pitchAndFamily, CObArray& fonts);
    // Whether the toolbar combo-box buttons draw their combos themselves (their flat mode); TRUE by default.
    virtual BOOL ToolbarCombosFlat();
    // Opens a drop-down list as a library popup menu in list mode at the screen point, under the owner; the
    // window deletes itself when it closes and then tells the list. Null when it cannot be made (the default).
    virtual CLxDropDownListWindow* OpenDropDownList(CLxDropDownList* list, CPoint at, CWnd* owner);
};

// The toolbars area's services, or the defaults while it has not registered. The setter takes the provider's
// object (kept, not owned; null: back to the default) and returns the previous one.
CLxToolbarControlServices& LxToolbarControlServices();
CLxToolbarControlServices* LxSetToolbarControlServices(CLxToolbarControlServices* services);
