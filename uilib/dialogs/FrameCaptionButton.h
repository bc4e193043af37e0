// CLxCaptionButton, CLxFrameCaptionButton: owner-drawn caption buttons identified by hit-test code.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Library hit-test codes of the caption buttons.
constexpr UINT kHitCloseButton = 19;
constexpr UINT kHitMaxButton = 26;
constexpr UINT kHitMinButton = 27;
constexpr UINT kHitHelpButton = 28;

class CLxCaptionButton : public CObject
{
    DECLARE_DYNAMIC(CLxCaptionButton)
public:
    explicit CLxCaptionButton(UINT hitCode = 0) : m_hitCode(hitCode) {}
    ~CLxCaptionButton() override = default;

    UINT GetHitCode() const { return m_hitCode; }
    virtual CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    // The system command a click on this button sends to the window.
    UINT GetSysCommand(const CWnd& window) const;

    CRect m_rect;
    BOOL m_highlighted = FALSE;
    BOOL m_pressed = FALSE;
    BOOL m_enabled = TRUE;

private:
    UINT m_hitCode;
};

class CLxFrameCaptionButton : public CLxCaptionButton
{
    DECLARE_DYNAMIC(CLxFrameCaptionButton)
public:
    explicit CLxFrameCaptionButton(UINT hitCode = 0) : CLxCaptionButton(hitCode) {}
};

// The button of a list of CLxFrameCaptionButton objects with that hit code, or null.
CLxFrameCaptionButton* FindCaptionButton(const CObList& buttons, UINT hitCode);
// Places the buttons right to left in list order from the caption's right edge, size.cy high, moved down by
// the given offset.
void PlaceCaptionButtons(CObList& buttons, const CRect& caption, CSize size, int offsetY);

// The hot and pressed caption buttons of a window that draws its own caption: the button under the mouse is
// hot and holds the mouse capture while no button is pressed.
class CLxCaptionButtonTracker {
public:
    virtual ~CLxCaptionButtonTracker() = default;

    // Makes the button hot (none when null) and redraws the buttons that change; the window takes the capture.
    void TrackCaptionButton(CLxFrameCaptionButton* button, CWnd& window);
    void StopCaptionButtonsTracking();

    UINT m_hotCaptionButton = 0;
    UINT m_pressedCaptionButton = 0;

protected:
    virtual CLxFrameCaptionButton* FindTrackedButton(UINT hitCode) const = 0;
    virtual void RedrawTrackedButton(CLxFrameCaptionButton* button) = 0;
};
