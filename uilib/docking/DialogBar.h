// CLxDialogBar: a docking pane whose content is a dialog made from a template, scrolled by the pane's scroll
// buttons (and pan gestures) when the pane is smaller than the dialog.
#pragma once
#include "uilib/dialogs/DlgImpl.h"
#include "uilib/docking/DockingControlBar.h"

class CLxDialogBar : public CLxDockingControlBar {
    DECLARE_SERIAL(CLxDialogBar)
public:
    CLxDialogBar();

    virtual void AdjustControlsLayout() { m_impl.AdjustControlsLayout(); }
    virtual BOOL OnReservedQuery() { return FALSE; }
    // Moves the content by a delta, kept between 0 and the scroll range on each axis.
    virtual void ScrollBy(CSize delta);

    // Keeps the template's ActiveX-control site information (none is created here).
    BOOL SetOccDialogInfo(void* info)
    {
        m_occDialogInfo = info;
        return TRUE;
    }
    void FillPaneBackground(CDC* pDC, CRect rect) override;
    void RecalcScrollRange() override;
    BOOL CanScrollHorz(BOOL towardsStart) const override;
    BOOL CanScrollVert(BOOL towardsStart) const override;
    // The low byte is the horizontal code, the high byte the vertical one: 0 line back, 1 line forward, 2 page
    // back, 3 page forward, 6 to the start, 7 to the end; any other code leaves that axis.
    void ScrollContent(UINT code) override;
    CSize GetScrollOffset() const override { return m_scrollOffset; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnGesturePan(CPoint previous, CPoint current, CSize& overpan) override;

    CSize GetScrollRange() const { return m_scrollRange; }
    CSize GetDialogExtent() const { return m_dialogExtent; }
    CSize GetLineStep() const { return m_lineStep; }
    CLxDlgImpl& GetDlgImpl() { return m_impl; }

    // When set (the default) the dialog's client size at initialisation is the scrollable extent.
    BOOL scrollingEnabled = TRUE;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    afx_msg void OnDestroy();
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateDialogToolTips(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CLxDlgImpl m_impl{*this};
    CSize m_scrollOffset{0, 0};
    CSize m_scrollRange{0, 0};
    CSize m_dialogExtent{0, 0};
    CSize m_lineStep{5, 5};
    BOOL m_recalculating = FALSE;
    void* m_occDialogInfo = nullptr;
    HWND m_lastInfoTip = nullptr;
};
