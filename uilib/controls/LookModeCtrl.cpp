// CLxLookModeCtrl: the backstage message of the library's buttons, statics, edits and list boxes.
#include "uilib/controls/LookModeCtrl.h"
#include "uilib/controls/ControlMessages.h"

BEGIN_TEMPLATE_MESSAGE_MAP(CLxLookModeCtrl, Base, CLxLookModeWnd<Base>)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROBACKSTAGEMMODE, OnSetControlBackstageMode)
END_MESSAGE_MAP()

template <class Base>
LRESULT CLxLookModeCtrl<Base>::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    backstageMode = TRUE;
    return 0;
}

template class CLxLookModeCtrl<CButton>;
template class CLxLookModeCtrl<CStatic>;
template class CLxLookModeCtrl<CEdit>;
template class CLxLookModeCtrl<CListBox>;
