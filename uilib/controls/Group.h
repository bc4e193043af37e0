// CLxGroup: a group box whose frame and caption the visual manager draws once styled.
#pragma once
#include "framework/Controls.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LookModeWnd.h"

class CLxGroup : public CLxLookModeWnd<CButton> {
    DECLARE_DYNAMIC(CLxGroup)
public:
    CLxGroup();
    ~CLxGroup() override;

    virtual void OnDraw(CDC* pDC);

    // Whether the box paints itself (styling, glass or a custom caption colour).
    BOOL IsSelfPainted() const;

    HFONT font = nullptr;
    COLORREF textColor = (COLORREF)-1;

protected:
    void RedrawInParent();
    void DrawFrameAndCaption(CDC* pDC);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnEnable(BOOL enable);
    afx_msg LRESULT OnUpdateUIState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
