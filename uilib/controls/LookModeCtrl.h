// CLxLookModeCtrl: a control base that takes the look modes its library dialog sends it.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Notes the visual-manager mode, glass and backstage messages in public flags, answering 0; made
// for CButton, CStatic, CEdit and CListBox (see the .cpp). The derived class's map chains to this one.
template <class Base>
class CLxLookModeCtrl : public Base {
public:
    BOOL visualManagerMode = FALSE;
    BOOL onGlass = FALSE;
    BOOL backstageMode = FALSE;

protected:
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
