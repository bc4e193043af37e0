// CLxLookModeWnd: the visual-manager and glass messages of the library's windows and controls.
#include "framework/Pch.h"
#include "uilib/foundation/LookModeWnd.h"
#include "framework/Controls.h"

const UINT LXM_ONSETCONTROLVMMODE = ::RegisterWindowMessageW(L"LXM_ONSETCONTROLVMMODE");
const UINT LXM_ONSETCONTROLAERO = ::RegisterWindowMessageW(L"LXM_ONSETCONTROLAERO");

template <class Base>
const AFX_MSGMAP* CLxLookModeWnd<Base>::GetMessageMap() const
{
    return GetThisMessageMap();
}

template <class Base>
const AFX_MSGMAP* CLxLookModeWnd<Base>::GetThisMessageMap()
{
    using ThisClass = CLxLookModeWnd<Base>;
    // clang-format off
    static const AFX_MSGMAP_ENTRY entries[] = {
        ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
        ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLAERO, OnSetControlAero)
        {0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    // clang-format on
    static const AFX_MSGMAP map = {&Base::GetThisMessageMap, &entries[0]};
    return &map;
}

template <class Base>
LRESULT CLxLookModeWnd<Base>::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    visualManagerMode = static_cast<BOOL>(wParam);
    OnVisualManagerModeSet();
    return 0;
}

template <class Base>
LRESULT CLxLookModeWnd<Base>::OnSetControlAero(WPARAM wParam, LPARAM)
{
    onGlass = static_cast<BOOL>(wParam);
    OnGlassSet();
    return 0;
}

template class CLxLookModeWnd<CWnd>;
template class CLxLookModeWnd<CButton>;
template class CLxLookModeWnd<CStatic>;
template class CLxLookModeWnd<CEdit>;
template class CLxLookModeWnd<CListBox>;
template class CLxLookModeWnd<CComboBox>;
template class CLxLookModeWnd<CProgressCtrl>;
template class CLxLookModeWnd<CSpinButtonCtrl>;
template class CLxLookModeWnd<CSliderCtrl>;
