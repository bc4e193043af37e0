// CButtonsList: a scrolling grid of image buttons drawn from one image collection, with one selected button.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxScrollBar;
class CLxToolBarImages;
class CLxToolbarButton;

class CButtonsList : public CButton {
public:
    CButtonsList();
    ~CButtonsList() override;
    CButtonsList(const CButtonsList&) = delete;
    CButtonsList& operator=(const CButtonsList&) = delete;

    // Takes the collection the buttons draw from (not owned) and its button size, then removes all buttons.
    void SetImages(CLxToolBarImages* images);
    // Appends a button (not owned) and lays out again.
    void AddButton(CLxToolbarButton* button);
    void RemoveButtons();
    // Selects the button (null: none), scrolls it into view and tells the parent (WM_COMMAND, notification 0).
    void SelectButton(CLxToolbarButton* button);
    // Selects the button showing the image (-1: none); FALSE when no button shows it.
    BOOL SelectImage(int image);
    CLxToolbarButton* GetSelectedButton() const { return m_selected; }
    int GetCount() const { return static_cast<int>(m_buttons.GetCount()); }
    CLxToolbarButton* GetButton(int index) const;
    // The button's rectangle in client coordinates (after scrolling), empty when it is not listed.
    CRect GetButtonRect(const CLxToolbarButton* button) const;
    CLxScrollBar* GetScrollBar() const { return m_scrollBar; }
    int GetScrollOffset() const { return m_scrollOffset; }

    CScrollBar* GetScrollBarCtrl(int bar) const override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnCancelMode();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnSysColorChange();
    afx_msg UINT OnGetDlgCode();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* child, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    void RebuildLayout();
    CLxToolbarButton* HitTest(CPoint point) const;
    void RedrawButton(const CLxToolbarButton* button);
    void ScrollTo(int offset);
    void ScrollIntoView(const CLxToolbarButton* button);
    void DrawButtons(CDC& dc, const CRect& client);

    CObList m_buttons;
    CLxToolBarImages* m_images = nullptr;
    CSize m_buttonSize{0, 0};
    CLxToolbarButton* m_selected = nullptr;
    CLxToolbarButton* m_hot = nullptr;
    int m_scrollOffset = 0;
    int m_scrollMax = 0;
    int m_rowsPerPage = 0;
    int m_columns = 0;
    int m_rowHeight = 0;
    BOOL m_laidOut = FALSE;
    BOOL m_tracking = FALSE;
    CLxScrollBar* m_scrollBar = nullptr;
    CWheelTurns m_wheelTurns;
};
