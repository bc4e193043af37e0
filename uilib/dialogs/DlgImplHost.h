// CLxDlgImplHost: a window base that owns the dialog implementation and hands it the frame, mouse and
// tooltip messages its derived windows share.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/dialogs/DlgImpl.h"

// Made for CDialog, CPropertySheet and CPropertyPage (see the .cpp). The handlers are not mapped here: each
// derived class lists the ones it takes in its own map and writes its own where it answers differently.
template <class Base>
class CLxDlgImplHost : public Base {
public:
    using Base::Base;

    CLxDlgImpl m_impl{*this};

    // The implementation's key and command handling first, then the base's.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnNcPaint();
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSysCommand(UINT command, LPARAM lParam);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM);
    afx_msg LRESULT OnDWMCompositionChanged(WPARAM, LPARAM);
};
