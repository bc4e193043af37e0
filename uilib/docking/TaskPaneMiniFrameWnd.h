// CLxTaskPaneMiniFrameWnd: the floating frame of the tasks pane, with the pane's Back, Forward and
// other-pages buttons in its caption.
#pragma once
#include "uilib/docking/MiniFrameWnd.h"

class CLxTaskPaneHost;

class CLxTaskPaneMiniFrameWnd : public CLxMiniFrameWnd {
    DECLARE_SERIAL(CLxTaskPaneMiniFrameWnd)
public:
    CLxTaskPaneMiniFrameWnd() = default;

    void SetCaptionButtons(DWORD flags) override;
    void AddCaptionButton(UINT hitCode) override;
    void GetBorderSize(CRect& rect) const override;
    void DrawCaptionButtons(CDC* pDC) override;
    void OnCaptionButtonCommand(UINT hitCode) override;
    void OnCaptionButtonHover(CPoint screenPoint) override;
    void StopCaptionButtonTracking() override;

    // The tasks pane held by the frame, or null.
    CLxTaskPaneHost* GetTaskPane() const;
    // Shows, hides, enables and disables the navigation buttons from the tasks pane's pages and history.
    void UpdateNavigationButtons();
    BOOL IsMenuShowing() const { return m_menuShowing; }

protected:
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNavigationToolTipText(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    BOOL m_menuShowing = FALSE;
};
