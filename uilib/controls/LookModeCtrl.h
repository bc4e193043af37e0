// CLxLookModeCtrl: a control base that takes the look modes its library dialog sends it.
#pragma once
#include "uilib/foundation/LookModeWnd.h"

// Adds the backstage message to the visual-manager and glass switches, answering 0; made for CButton,
// CStatic, CEdit and CListBox (see the .cpp). The derived class's map chains to this one.
template <class Base>
class CLxLookModeCtrl : public CLxLookModeWnd<Base> {
public:
    BOOL backstageMode = FALSE;

protected:
    afx_msg LRESULT OnSetControlBackstageMode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
