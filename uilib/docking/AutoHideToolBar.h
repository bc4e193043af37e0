// CLxAutoHideToolBar and CLxAutoHideButton: the strip along a frame edge that holds the button of an
// auto-hidden pane, and that button.
#pragma once
#include "uilib/docking/ControlBar.h"

class CLxAutoHideToolBar;
class CLxDockingControlBar;

class CLxAutoHideButton : public CObject {
    DECLARE_DYNCREATE(CLxAutoHideButton)
public:
    CLxAutoHideButton() = default;

    virtual BOOL Create(CLxAutoHideToolBar* strip, CLxDockingControlBar* pane, DWORD alignment);
    virtual void SetVisible(BOOL visible) { m_visible = visible; }
    virtual BOOL IsVisible() const { return m_visible; }
    virtual void SetHighlighted(BOOL highlighted) { m_highlighted = highlighted; }
    virtual BOOL IsHighlighted() const { return m_highlighted; }
    virtual void Draw(CDC* pDC);
    virtual void FillBackground(CDC* pDC, CRect rect);
    virtual void DrawBorder(CDC* pDC, CRect bounds, CRect borderSides);
    virtual void RestorePane(CLxDockingControlBar* firstPane);
    virtual CSize GetCaptionSize() const;

    CSize CalcSize(BOOL ignoreRow) const;
    BOOL IsHorizontal() const { return (m_alignment & 0xA000) != 0; }
    void ShowPane(BOOL show);
    CRect GetRect() const { return m_rect; }
    DWORD GetAlignment() const { return m_alignment; }
    CLxDockingControlBar* GetPane() const { return m_pane; }
    CLxAutoHideToolBar* GetStrip() const { return m_strip; }

    BOOL m_onTop = FALSE;

protected:
    CRect m_rect;
    DWORD m_alignment = 0;
    BOOL m_visible = FALSE;
    BOOL m_highlighted = FALSE;
    CLxAutoHideToolBar* m_strip = nullptr;
    CLxDockingControlBar* m_pane = nullptr;
};

class CLxAutoHideToolBar : public CLxControlBar
{
    DECLARE_DYNCREATE(CLxAutoHideToolBar)
public:
    CLxAutoHideToolBar();
    ~CLxAutoHideToolBar() override;

    // Puts a button for the pane on the strip at the alignment; the button (the strip owns it) or null.
    virtual CLxAutoHideButton* AddPaneButton(CLxDockingControlBar* pane, DWORD alignment);
    virtual BOOL RemovePaneButton(CLxDockingControlBar* pane);
    virtual BOOL ShowPaneButton(CLxDockingControlBar* pane, BOOL show);
    CLxDockingControlBar* GetFirstPane() const;
    void RestorePanes(CLxDockingControlBar* firstPane);
    // Hands the strip's place in its row's group on to its neighbours, which stay one group without it; the strip
    // becomes a group of its own.
    void LeaveGroup();
    void UpdateStripVisibility();
    int CountVisibleButtons() const;
    CLxAutoHideButton* HitTestButton(CPoint client) const;
    CLxAutoHideButton* FindPaneButton(const CLxDockingControlBar* pane) const;
    // The button's rectangle in the strip's client area.
    CRect GetButtonRect(const CLxAutoHideButton* button) const { return button->GetRect(); }
    const CObList& GetButtons() const { return m_buttons; }
    CLxAutoHideButton* GetHighlightedButton() const { return m_highlightedButton; }
    BOOL IsReadyToShow() const { return m_readyToShow; }
    BOOL IsLinked() const { return m_linkedValue; }

    BOOL IsListedInBarMenu() const override { return FALSE; }
    BOOL ShowPaneMenu(CPoint) override { return FALSE; }
    CSize CalcBarSize(BOOL vertical) const override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC* pDC) override;
    void SetLinkedValue(BOOL value) override;

    // The grouping values of the strip in its row: first and last of its group, and linked.
    void SetGroupValues(BOOL firstInGroup, BOOL lastInGroup, BOOL linked)
    {
        m_rowFlags[0] = firstInGroup;
        m_rowFlags[1] = lastInGroup;
        SetLinkedValue(linked);
    }
    void GetGroupValues(int& firstInGroup, int& lastInGroup, int& linked) const
    {
        firstInGroup = m_rowFlags[0];
        lastInGroup = m_rowFlags[1];
        linked = m_linkedValue;
    }

    // Milliseconds the cursor rests on a button before its pane slides out.
    static int showDelay;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnNcDestroy();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override;

    CObList m_buttons{10};
    CLxAutoHideButton* m_lastActiveButton = nullptr;
    CLxAutoHideButton* m_highlightedButton = nullptr;
    BOOL m_readyToShow = FALSE;
    UINT_PTR m_showTimer = 0;
    BOOL m_resetSizes = FALSE;
    BOOL m_mouseTracked = FALSE;
};

// The class of the strips the dock manager creates.
extern CRuntimeClass* g_autoHideToolBarClass;
// The class of the buttons a strip creates.
extern CRuntimeClass* g_autoHideButtonClass;
