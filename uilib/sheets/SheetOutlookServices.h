// The services of the panes area that a property sheet in the outlook-bar look calls: its navigation bar.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxPropertySheet;

// The checked style of a toolbar button (TBBS_CHECKED), which the sheet gives its active page's button.
constexpr UINT kPaneButtonChecked = 0x00010000;

// Registered by the panes area. The defaults make nothing, so the sheet keeps its plain tabs.
class CLxSheetOutlookServices : public CLxLayerServices {
public:
    // Makes the navigation bar as a child of the sheet (kept by the services until DestroyNavigation); null
    // when none can be made.
    virtual CWnd* CreateNavigation(CLxPropertySheet* sheet);
    // Appends the button of the next page (the icon is copied, with its alpha channel when asked; null: none).
    virtual void AddItem(CWnd* navigation, HICON icon, LPCTSTR label, BOOL alpha);
    // Gives the button of the page the style, through the button page's SetButtonStyle.
    virtual void SetItemStyle(CWnd* navigation, int index, UINT style);
    // Scrolls the button of the page into view.
    virtual void ScrollItemIntoView(CWnd* navigation, int index);
    // Scrolls back to the first button, lays the buttons out again and redraws them.
    virtual void ResetLayout(CWnd* navigation);
    // TRUE when the window is the navigation's button page and the point (in its client coordinates) hits no button.
    virtual BOOL IsEmptySpot(CWnd* navigation, HWND window, CPoint point);
    virtual void DestroyNavigation(CWnd* navigation);
};

// The panes area's services, or the default while it has not registered. The setter takes the provider's object
// (kept, not owned; null: back to the default) and returns the previous one.
CLxSheetOutlookServices& LxSheetOutlookServices();
CLxSheetOutlookServices* LxSetSheetOutlookServices(CLxSheetOutlookServices* services);
