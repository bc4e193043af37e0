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
    // Scrolls step by step until the button lies inside the client area.
    void ScrollToButton(int index);
    // Back to the first button, the buttons laid out again and redrawn (after a change of look).
    void ResetLayout();

    CLxPropertySheet* sheet = nullptr;
};

// Registers the outlook-bar navigation of property sheets with the sheets area.
void LxRegisterSheetOutlookNavigation();
