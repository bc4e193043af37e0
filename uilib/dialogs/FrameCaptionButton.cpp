#include "uilib/dialogs/FrameCaptionButton.h"

IMPLEMENT_DYNAMIC(CLxCaptionButton, CObject)
IMPLEMENT_DYNAMIC(CLxFrameCaptionButton, CLxCaptionButton)

UINT CLxCaptionButton::GetSysCommand(const CWnd& window) const
{
    switch (m_hitCode) {
    case kHitMaxButton:
        return (window.GetStyle() & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
    case kHitMinButton:
        return window.IsIconic() ? SC_RESTORE : SC_MINIMIZE;
    case kHitHelpButton:
        return SC_CONTEXTHELP;
    default:
        return SC_CLOSE;
    }
}
