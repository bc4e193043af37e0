// The owner window of a modal dialog or property sheet.
#include "framework/DialogOwner.h"

HWND AfxTopLevelOwner(CWnd* pParentWnd)
{
    HWND hWnd = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
    }
    // The owner is the top-level window, as the dialog manager requires.
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        hWnd = ::GetParent(hWnd);
    return hWnd;
}
