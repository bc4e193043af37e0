// CLxSpinButtonCtrl: an up-down control painted through the visual manager, with hot and pressed halves.
#pragma once
#include "framework/Controls.h"
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LookModeWnd.h"

class CLxSpinButtonCtrl : public CLxLookModeWnd<CSpinButtonCtrl> {
    DECLARE_DYNAMIC(CLxSpinButtonCtrl)
public:
    CLxSpinButtonCtrl();
    ~CLxSpinButtonCtrl() override;

    virtual void OnDraw(CDC* pDC);
    virtual BOOL IsOnRibbon() const { return FALSE; }

    // The state bits the look gets: 0x01/0x02 first/second half pressed, 0x04/0x08 hot, 0x10 disabled.
    int GetDrawState() const;
    // The two halves: the upper (vertical) or right (horizontal) first.
    void GetHalves(CRect& first, CRect& second) const;

    BOOL upPressed = FALSE;
    BOOL downPressed = FALSE;
    BOOL upHot = FALSE;
    BOOL downHot = FALSE;
    BOOL mouseTracked = FALSE;

protected:
    void Repaint();
    void ClearFlags();

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
