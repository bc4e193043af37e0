// CLxLookModeWnd: the visual-manager and glass messages of the library's windows and controls.
#include "framework/Pch.h"
#include "uilib/foundation/LookModeWnd.h"
#include "framework/Controls.h"

// Gives a set of window classes two mode switches that are changed by message. The message numbers
// come from RegisterWindowMessageW, which returns the same number for the same string, so sender
// and receiver agree without a fixed constant. Each handler stores the value first and calls its
// hook afterwards, so an override can already read the new mode.
const UINT LXM_ONSETCONTROLVMMODE = ::RegisterWindowMessageW(L"LXM_ONSETCONTROLVMMODE");
const UINT LXM_ONSETCONTROLAERO = ::RegisterWindowMessageW(L"LXM_ONSETCONTROLAERO");

BEGIN_TEMPLATE_MESSAGE_MAP(CLxLookModeWnd, Base, Base)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLAERO, OnSetControlAero)
END_MESSAGE_MAP()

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

// The member bodies are visible only in this source file, so a further base class needs its own
// line here or its users will not link.
template class CLxLookModeWnd<CWnd>;
template class CLxLookModeWnd<CButton>;
template class CLxLookModeWnd<CStatic>;
template class CLxLookModeWnd<CEdit>;
template class CLxLookModeWnd<CListBox>;
template class CLxLookModeWnd<CComboBox>;
template class CLxLookModeWnd<CProgressCtrl>;
template class CLxLookModeWnd<CSpinButtonCtrl>;
template class CLxLookModeWnd<CSliderCtrl>;
