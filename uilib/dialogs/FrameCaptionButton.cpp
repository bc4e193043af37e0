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

CLxFrameCaptionButton* FindCaptionButton(const CObList& buttons, UINT hitCode)
{
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxFrameCaptionButton*>(buttons.GetNext(pos));
        if (button->GetHitCode() == hitCode)
            return button;
    }
    return nullptr;
}

void PlaceCaptionButtons(CObList& buttons, const CRect& caption, CSize size, int offsetY)
{
    const int y = caption.top + offsetY;
    int x = caption.right - size.cx;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxFrameCaptionButton*>(buttons.GetNext(pos));
        button->SetRect(CRect(x, y, x + size.cx, y + size.cy));
        x -= size.cx;
    }
}
