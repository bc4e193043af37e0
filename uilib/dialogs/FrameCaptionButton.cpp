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

void CLxCaptionButtonTracker::TrackCaptionButton(CLxFrameCaptionButton* button, CWnd& window)
{
    const UINT oldHot = m_hotCaptionButton;
    m_hotCaptionButton = button != nullptr ? button->GetHitCode() : 0;
    if (button != nullptr)
        button->m_highlighted = TRUE;
    if (m_hotCaptionButton == oldHot)
        return;
    if (button != nullptr)
        RedrawTrackedButton(button);
    if (CLxFrameCaptionButton* old = FindTrackedButton(oldHot)) {
        old->m_highlighted = FALSE;
        RedrawTrackedButton(old);
    }
    if (m_pressedCaptionButton != 0)
        return;
    if (m_hotCaptionButton == 0)
        ::ReleaseCapture();
    else if (oldHot == 0)
        window.SetCapture();
}

void CLxCaptionButtonTracker::StopCaptionButtonsTracking()
{
    if (CLxFrameCaptionButton* pressed = FindTrackedButton(m_pressedCaptionButton)) {
        m_pressedCaptionButton = 0;
        pressed->m_pressed = FALSE;
        RedrawTrackedButton(pressed);
        ::ReleaseCapture();
    }
    if (CLxFrameCaptionButton* hot = FindTrackedButton(m_hotCaptionButton)) {
        m_hotCaptionButton = 0;
        hot->m_highlighted = FALSE;
        RedrawTrackedButton(hot);
        ::ReleaseCapture();
    }
    m_pressedCaptionButton = 0;
    m_hotCaptionButton = 0;
}
