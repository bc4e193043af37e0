// CLxLookModeCtrl: the backstage message of the library's buttons, statics, edits and list boxes.
#include "uilib/controls/LookModeCtrl.h"
#include "uilib/controls/ControlMessages.h"

template <class Base>
const AFX_MSGMAP* CLxLookModeCtrl<Base>::GetMessageMap() const
{
    return GetThisMessageMap();
}

template <class Base>
const AFX_MSGMAP* CLxLookModeCtrl<Base>::GetThisMessageMap()
{
    using ThisClass = CLxLookModeCtrl<Base>;
    // clang-format off
    static const AFX_MSGMAP_ENTRY entries[] = {
        ON_REGISTERED_MESSAGE(LXM_ONSETCONTROBACKSTAGEMMODE, OnSetControlBackstageMode)
        {0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    // clang-format on
    static const AFX_MSGMAP map = {&CLxLookModeWnd<Base>::GetThisMessageMap, &entries[0]};
    return &map;
}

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
