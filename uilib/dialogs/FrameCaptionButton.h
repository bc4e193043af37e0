// CLxCaptionButton, CLxFrameCaptionButton: owner-drawn caption buttons identified by hit-test code.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// Hit-test codes of the caption buttons: 8, 9, 19 and 20 are the Windows values HTMINBUTTON, HTMAXBUTTON,
// HTOBJECT and HTCLOSE; the others belong to the library.
constexpr UINT kHitMenuToggleButton = 8;
constexpr UINT kHitPinButton = 9;
constexpr UINT kHitCloseButton = 19;
constexpr UINT kHitMiniFrameCloseButton = 20;
constexpr UINT kHitBackButton = 23;
constexpr UINT kHitForwardButton = 24;
constexpr UINT kHitMenuButton = 25;
constexpr UINT kHitMaxButton = 26;
constexpr UINT kHitMinButton = 27;
constexpr UINT kHitHelpButton = 28;
constexpr UINT kHitScrollUpButton = 29;
constexpr UINT kHitScrollDownButton = 30;
constexpr UINT kHitScrollLeftButton = 31;
constexpr UINT kHitScrollRightButton = 32;

// A small square button drawn in a window's non-client caption; its owner places, hit-tests and tracks it.
class CLxCaptionButton : public CObject
{
    DECLARE_DYNAMIC(CLxCaptionButton)
public:
    CLxCaptionButton();
    explicit CLxCaptionButton(UINT hitCode, BOOL leftAligned = FALSE);
    ~CLxCaptionButton() override = default;

    UINT GetHitCode() const { return m_hitCode; }
    // The button's rectangle in its owner's window coordinates: its position and size (empty when hidden).
    virtual CRect GetRect() const;
    // Draws the button through the visual manager; nothing when hidden.
    virtual void Draw(CDC* pDC, BOOL active, BOOL horizontal, BOOL maximized, BOOL disabled);
    // The shared glyph the hit-test code shows, or -1.
    virtual int GetIconId(BOOL horizontal, BOOL maximized) const;
    // An image of the button's own; none.
    virtual HICON GetCustomImage() const { return nullptr; }
    // The size of every caption button: the shared glyph with the margins and the look's extra size.
    static CSize GetSize();
    // The system command a click on this button sends to the window.
    UINT GetSysCommand(const CWnd& window) const;

    BOOL m_pressed = FALSE;
    BOOL m_highlighted = FALSE;
    BOOL m_hidden = FALSE;
    BOOL m_enabled = TRUE;
    // Looks pressed while pushed and dropped down even when the mouse is elsewhere.
    BOOL m_droppedDown = FALSE;
    COLORREF m_textColor = (COLORREF)-1;
    BOOL m_leftAligned = FALSE;
    CPoint m_position;
    // Created by a mini frame.
    BOOL m_miniFrameButton = FALSE;
    CPoint m_offset;

    // The margins around the glyph of every caption button, scaled at the latest construction.
    static int s_marginX;
    static int s_marginY;

private:
    static void RefreshMargins();

    UINT m_hitCode = 0;
};

class CLxFrameCaptionButton : public CLxCaptionButton
{
    DECLARE_DYNAMIC(CLxFrameCaptionButton)
public:
    explicit CLxFrameCaptionButton(UINT hitCode = 0) : CLxCaptionButton(hitCode) {}
    // The rectangle its owner set, hidden or not.
    CRect GetRect() const override { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    CRect m_rect;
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
