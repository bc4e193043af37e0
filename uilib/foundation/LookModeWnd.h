// CLxLookModeWnd: a window base that keeps the visual-manager and glass modes its library dialog sends it.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Registered messages a dialog sends its children when its visual-manager or glass mode changes.
extern const UINT LXM_ONSETCONTROLVMMODE;
extern const UINT LXM_ONSETCONTROLAERO;

// Stores wParam of either message in its switch and answers 0; a window that passes the switches on to
// windows it contains overrides the hooks. Made for the bases listed in the .cpp; the derived map chains to this one.
template <class Base>
class CLxLookModeWnd : public Base {
public:
    BOOL visualManagerMode = FALSE;
    BOOL onGlass = FALSE;

protected:
    // Called after the switch took its new value.
    virtual void OnVisualManagerModeSet() {}
    virtual void OnGlassSet() {}

    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
