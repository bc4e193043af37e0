/*
 * Sizes, draws and places caption buttons and tracks which one is hot or pressed. A button is
 * known by its hit-test code, which selects its glyph and its system command; the tracker stores
 * codes rather than pointers and looks the button up when needed, with 0 meaning none. Painting
 * goes to the visual manager, and mouse capture follows the hot state unless a button is pressed.
 */
#include "uilib/dialogs/FrameCaptionButton.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/MenuImages.h"
#include "uilib/visual/VisualManager.h"

IMPLEMENT_DYNAMIC(CLxCaptionButton, CObject)
IMPLEMENT_DYNAMIC(CLxFrameCaptionButton, CLxCaptionButton)

int CLxCaptionButton::s_marginX = 4;
int CLxCaptionButton::s_marginY = 4;

CLxCaptionButton::CLxCaptionButton()
{
    RefreshMargins();
}

CLxCaptionButton::CLxCaptionButton(UINT hitCode, BOOL leftAligned) : m_leftAligned(leftAligned), m_hitCode(hitCode)
{
    RefreshMargins();
}

// The margins are static, so constructing one button updates the size reported for existing ones
// too.
void CLxCaptionButton::RefreshMargins()
{
    s_marginX = g_globalUtils.ScaleByDPI(4);
    s_marginY = g_globalUtils.ScaleByDPI(4);
}

CSize CLxCaptionButton::GetSize()
{
    const CSize glyph = MenuGlyphImages::GetImageSize();
    const CSize extra = CLxVisualManager::GetInstance()->GetCaptionButtonExtraSize();
    // With a 9-pixel glyph, margins of 4 and no extra size, a button is 9 + 2 * 4 = 17 pixels
    // wide.
    return CSize(glyph.cx + 2 * s_marginX + extra.cx, glyph.cy + 2 * s_marginY + extra.cy);
}

CRect CLxCaptionButton::GetRect() const
{
    const CSize size = m_hidden ? CSize(0, 0) : GetSize();
    return CRect(m_position, size);
}

void CLxCaptionButton::Draw(CDC* pDC, BOOL active, BOOL, BOOL maximized, BOOL disabled)
{
    if (m_hidden)
        return;
    CLxVisualManager::GetInstance()->DrawCaptionButton(pDC, this, active, FALSE, maximized, disabled || !m_enabled, -1);
}

int CLxCaptionButton::GetIconId(BOOL horizontal, BOOL maximized) const
{
    switch (m_hitCode) {
    case kHitMenuToggleButton:
        if (horizontal)
            return maximized ? GlyphArrowLeft : GlyphArrowRight;
        return maximized ? GlyphTriangleDownLarge : GlyphArrowUp;
    case kHitPinButton: return maximized ? GlyphPinOff : GlyphPinOn;
    case kHitCloseButton:
    case kHitMiniFrameCloseButton: return GlyphClose;
    case kHitBackButton: return GlyphBlockArrowLeft;
    case kHitForwardButton: return GlyphBlockArrowRight;
    case kHitMenuButton:
    case kHitScrollDownButton: return GlyphTriangleDownLarge;
    case kHitMaxButton: return GlyphMaximize;
    case kHitMinButton: return GlyphRestore;
    case kHitScrollUpButton: return GlyphTriangleUpLarge;
    case kHitScrollLeftButton: return GlyphTriangleLeft;
    case kHitScrollRightButton: return GlyphTriangleRight;
    default: return -1;
    }
}

UINT CLxCaptionButton::GetSysCommand(const CWnd& window) const
{
    switch (m_hitCode) {
    case kHitMaxButton:
        return (window.GetStyle() & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE;
    case kHitMinButton:
        return window.IsIconic() ? SC_RESTORE : SC_MINIMIZE;
    case kHitHelpButton:
        return SC_CONTEXTHELP;
    // Codes without a case above, not just those of the close buttons, give SC_CLOSE.
    default:
        return SC_CLOSE;
    }
}

CLxFrameCaptionButton* FindCaptionButton(const CObList& buttons, UINT hitCode)
{
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        // The cast is unchecked, so the list must hold CLxFrameCaptionButton objects.
        auto* button = static_cast<CLxFrameCaptionButton*>(buttons.GetNext(pos));
        if (button->GetHitCode() == hitCode)
            return button;
    }
    return nullptr;
}

void PlaceCaptionButtons(CObList& buttons, const CRect& caption, CSize size, int offsetY)
{
    const int y = caption.top + offsetY;
    // For a caption ending at 200 and a width of 20, the first button spans 180 to 200 and the
    // next 160 to 180.
    int x = caption.right - size.cx;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CLxFrameCaptionButton*>(buttons.GetNext(pos));
        button->SetRect(CRect(x, y, x + size.cx, y + size.cy));
        x -= size.cx;
    }
}

void CLxCaptionButtonTracker::TrackCaptionButton(CLxCaptionButton* button, CWnd& window)
{
    const UINT oldHot = m_hotCaptionButton;
    // The new code is stored before the redraws so that drawing code that reads it sees the
    // current hot button.
    m_hotCaptionButton = button != nullptr ? button->GetHitCode() : 0;
    if (button != nullptr)
        button->m_highlighted = TRUE;
    if (m_hotCaptionButton == oldHot)
        return;
    if (button != nullptr)
        RedrawTrackedButton(button);
    if (CLxCaptionButton* old = FindTrackedButton(oldHot)) {
        old->m_highlighted = FALSE;
        RedrawTrackedButton(old);
    }
    // A pressed button keeps the capture even when the mouse leaves it; otherwise the button-up
    // message could go to another window.
    if (m_pressedCaptionButton != 0)
        return;
    // Capture changes just when going between no hot button and some hot button; moving from one
    // button to the next keeps it.
    if (m_hotCaptionButton == 0)
        ::ReleaseCapture();
    else if (oldHot == 0)
        window.SetCapture();
}

void CLxCaptionButtonTracker::StopCaptionButtonsTracking()
{
    if (CLxCaptionButton* pressed = FindTrackedButton(m_pressedCaptionButton)) {
        m_pressedCaptionButton = 0;
        pressed->m_pressed = FALSE;
        RedrawTrackedButton(pressed);
        ::ReleaseCapture();
    }
    if (CLxCaptionButton* hot = FindTrackedButton(m_hotCaptionButton)) {
        m_hotCaptionButton = 0;
        hot->m_highlighted = FALSE;
        RedrawTrackedButton(hot);
        ::ReleaseCapture();
    }
    // Clears codes whose button could not be found, which the branches above skip.
    m_pressedCaptionButton = 0;
    m_hotCaptionButton = 0;
}
