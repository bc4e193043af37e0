// CLxShowAllButton: the last item of a shortened menu; it expands the menu to all its commands.
#pragma once
#include "uilib/toolbars/ToolbarMenuButton.h"

class CLxShowAllButton : public CLxToolbarMenuButton {
    DECLARE_DYNCREATE(CLxShowAllButton)
public:
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    CSize ComputeSize(CDC* pDC, const CSize& defaultSize, BOOL horizontal) override;
    // Expands the popup menu of the bar; a delayed click (the mouse rests on the item) only starts the bar's
    // show delay, and only while menus expand after a delay.
    BOOL OnClick(CWnd* window, BOOL delayed = TRUE) override;
    BOOL OpenPopupMenu(CWnd* parent = nullptr) override { return OnClick(parent, FALSE); }
    // The tooltip names Ctrl+Down; TRUE when tool information was given.
    INT_PTR OnToolHitTest(const CWnd* window, TOOLINFO* info) override;
};
