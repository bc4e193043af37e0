// CLxRibbonBackstageView: the window that covers the frame's client area with the backstage panel.
#pragma once
#include "uilib/ribbon/RibbonBackstagePanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"

class CLxRibbonBar;

// The command column's back button: it closes the backstage view.
class CLxRibbonBackstageCloseButton : public CLxRibbonButton {
    DECLARE_DYNCREATE(CLxRibbonBackstageCloseButton)
public:
    CLxRibbonBackstageCloseButton();
    void OnClick(CPoint point) override;
    BOOL OnKeyTipPressed(BOOL forMenu) override;
    BOOL CanBeAddedToQuickAccessToolbar() override { return FALSE; }
};

class CLxRibbonBackstageView : public CLxRibbonPanelMenuBar {
    DECLARE_DYNAMIC(CLxRibbonBackstageView)
public:
    // Shows a copy of the panel (with a back button on top) for the bar; the object deletes itself with its window.
    // The menu bar it derives from shows that copy: its creation and destruction, keys, pointer, tooltips,
    // accessibility and command update are the view's.
    CLxRibbonBackstageView(CLxRibbonBar* bar, CLxRibbonBackstageViewPanel* panel);
    ~CLxRibbonBackstageView() override;
    CLxRibbonBackstageView(const CLxRibbonBackstageView&) = delete;
    CLxRibbonBackstageView& operator=(const CLxRibbonBackstageView&) = delete;

    // Creates the window over the frame and gives it the focus; FALSE when it could not be created.
    virtual BOOL Create();
    // The rectangle the view covers, in the frame's client coordinates.
    void CalcFrameRect(CRect& rect);
    // Hides (attach) or shows again the frame's other windows and tells the frame and the bar.
    virtual void AttachToFrame(BOOL attach);
    BOOL IsBackstageView() override { return TRUE; }
    // Leaves the keyboard state and hands the focus back.
    virtual void Deactivate();
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnClickElement(CLxBaseRibbonElement* element, CPoint point) override;

    // Moves the view to its rectangle over the frame and lays the panel out again.
    void AdjustPosition();
    void CloseView();
    CLxRibbonBackstageViewPanel* GetBackstagePanel() const { return backstagePanel; }
    CLxRibbonBar* GetRibbonBar() const { return ribbonBar; }
    const CList<HWND, HWND>& GetHiddenWindows() const { return hiddenWindows; }
    CScrollBar& GetVertScrollBar() { return vertScroll; }
    CScrollBar& GetHorzScrollBar() { return horizontalScrollBar; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    BOOL OnMouseWheel(short delta);
    void OnCancelMode();
    // A scroll bar code; position is the message's thumb position.
    void OnScroll(BOOL vertical, UINT code, int position);
    void OnPaintView(CDC* pDC);
    void RecalcPanel();
    void HideFrameWindows(CWnd* frame);

    CLxRibbonBar* ribbonBar = nullptr;
    CLxRibbonBackstageViewPanel* backstagePanel = nullptr;
    CList<HWND, HWND> hiddenWindows{10};
    CScrollBar vertScroll;
    CScrollBar horizontalScrollBar;
    CWheelTurns wheelTurns;
    HWND frameWnd = nullptr;
    BOOL deleteWithWindow = FALSE;
};
