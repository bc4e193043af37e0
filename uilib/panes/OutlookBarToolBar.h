// CLxOutlookBarToolBar: the navigation pane's bottom row of small page buttons, and CLxOutlookCustomizeButton,
// its chevron with the "Show More Buttons" / "Show Fewer Buttons" / options menu.
#pragma once
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/ToolBar.h"

class CLxOutlookWnd;

class CLxOutlookCustomizeButton : public CCustomizeButton {
    DECLARE_SERIAL(CLxOutlookCustomizeButton)
public:
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    // The hidden page buttons, a separator and the three commands of the navigation-pane window.
    CLxPopupMenu* CreatePopupMenu() override;
};

class CLxOutlookBarToolBar : public CLxToolBar {
public:
    explicit CLxOutlookBarToolBar(CLxOutlookWnd* owner);

    BOOL LoadState(LPCTSTR = nullptr, int = -1, UINT = (UINT)-1) override { return TRUE; }
    BOOL SaveState(LPCTSTR = nullptr, int = -1, UINT = (UINT)-1) override { return TRUE; }
    void UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void AdjustLocations() override;
    BOOL GetButtonToolTipText(CLxToolbarButton* button, CString& text) override;
    void UpdateWindowRegion() override;
    BOOL OnButtonClick(CLxToolbarButton* button) override;
    void OnChangeCustomizeMode(BOOL on) override;

    // Creates the row as the window's flat, borderless toolbar whose commands go to the window.
    BOOL CreateRow();
    // Empties the row and the page map.
    void ClearPages();
    // Appends a page button with the row image (-1: none) before the customize button.
    void AddPageButton(int pageIndex, const CString& label, int image);
    // The page of a row button, -1 when none.
    int PageOfButton(int buttonIndex) const;

    CMap<int, int, int, int> buttonPages{10};
    CLxOutlookWnd* ownerWnd;

protected:
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
    afx_msg void OnNcPaint() {}
    DECLARE_MESSAGE_MAP()
};
