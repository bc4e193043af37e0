// CLxPropSheetPane: the page of shortcut buttons that a property sheet in the outlook-bar look navigates with.
#pragma once
#include "uilib/panes/OutlookBarPane.h"

class CLxPropertySheet;

class CLxPropSheetPane : public CLxOutlookBarPane {
    DECLARE_DYNCREATE(CLxPropSheetPane)
public:
    CLxPropSheetPane() = default;

    // The clicked button activates the sheet's page of the button's index.
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    BOOL OnDrawButtonImage(CDC* pDC, CLxOutlookButton* button, CLxToolBarImages* images, int image,
                           const CRect& rect) override;
    // The button of the sheet's active page keeps its checked mark whatever a click leaves.
    void SetButtonStyle(int index, UINT style) override;
    // Marks the button of the page that became active and scrolls it into view.
    void ShowActiveButton(int index);
    // Scrolls step by step until the button lies inside the client area.
    void ScrollToButton(int index);
    // Back to the first button, the buttons laid out again and redrawn (after a change of look).
    void ResetLayout();

    CLxPropertySheet* sheet = nullptr;
    // The button of the sheet's active page, -1 before the first page shows.
    int activeButton = -1;
};

// Registers the outlook-bar navigation of property sheets with the sheets area.
void LxRegisterSheetOutlookNavigation();
