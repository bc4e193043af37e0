// CLxRibbonFloaty: the mini toolbar, a ribbon popup holding a copy of a panel shown near a point that fades with the
// pointer's distance and closes when the pointer goes far enough.
#pragma once
#include "uilib/ribbon/RibbonPanelMenu.h"

class CLxRibbonFloaty : public CLxRibbonPanelMenu {
    DECLARE_DYNCREATE(CLxRibbonFloaty)
public:
    CLxRibbonFloaty();
    // A copy of the panel (its elements linked to their originals); an open mini toolbar is closed first.
    explicit CLxRibbonFloaty(CLxRibbonPanel* panel);
    ~CLxRibbonFloaty() override;

    // Shows the toolbar with its top-left corner at a screen point; FALSE (the object gone) when it failed.
    BOOL ShowAt(CWnd* parent, CPoint screen);
    BOOL IsFloaty() const override { return TRUE; }
    // Accessibility clients asking the toolbar's own window get this name; its elements keep theirs.
    CString GetAccessibleName() const override { return L"RibbonMiniToolbar"; }
    // The new opacity from the pointer's position (screen coordinates); TRUE when it changed.
    BOOL UpdateTransparency(CPoint screenPointer);
    // An element was clicked: in the context-menu mode the toolbar starts to fade.
    void OnElementClicked();
    // Appends the elements with the command id of the open mini toolbar, when one is open.
    static void AddElementsByID(UINT id, CLxRibbonElementArray& found);

    // The mini toolbar that is open, or null.
    static CLxRibbonFloaty* currentFloaty;

    BOOL contextMenuMode = FALSE;
    BYTE alpha = 0;
    BOOL wasEntered = FALSE;
    BOOL keepOpaque = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnFadeTimer();
    void ApplyAlpha();
    // An element of the panel has its menu open.
    BOOL HasDroppedDownElement();
};
