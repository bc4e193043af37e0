// CLxDockingBarScrollButton, CLxCaptionMenuButton: the caption buttons of docking panes and mini frames.
#pragma once
#include "uilib/dialogs/FrameCaptionButton.h"

// A scroll button at an end of a docking pane's client area, placed by its owner's rectangle.
class CLxDockingBarScrollButton : public CLxCaptionButton {
    DECLARE_DYNAMIC(CLxDockingBarScrollButton)
public:
    explicit CLxDockingBarScrollButton(UINT hitCode = 0) : CLxCaptionButton(hitCode) {}

    CRect GetRect() const override { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // Nothing when hidden or placed nowhere.
    void Draw(CDC* pDC, BOOL active, BOOL horizontal, BOOL maximized, BOOL disabled) override;
    int GetIconId(BOOL horizontal, BOOL maximized) const override;

    CRect m_rect;
};

// A caption button that opens a popup menu at its bottom-right corner.
class CLxCaptionMenuButton : public CLxCaptionButton {
    DECLARE_DYNAMIC(CLxCaptionMenuButton)
public:
    CLxCaptionMenuButton() = default;
    explicit CLxCaptionMenuButton(UINT hitCode, BOOL leftAligned = FALSE) : CLxCaptionButton(hitCode, leftAligned) {}

    // Draws whether enabled or not; nothing when hidden.
    void Draw(CDC* pDC, BOOL active, BOOL horizontal, BOOL maximized, BOOL disabled) override;
    // Shows the menu for the button in the window whose caption holds it, pressed while the menu is open, and
    // keeps the chosen command (0 when the menu was dismissed). The context-menu manager tracks it when there is
    // one and the plain popup is not asked for.
    void ShowMenu(HMENU menu, CWnd* window);

    int m_chosenCommand = 0;
    // The system's popup menu even when a context-menu manager exists.
    BOOL m_usePlainPopup = TRUE;
    BOOL m_menuShown = FALSE;

private:
    void RepaintPressed(CWnd* window, BOOL pressed);
};
