// The caption buttons of the window whose non-client area is being painted, as the looks read them: the window
// hands them over for the length of the paint, so that a look can compose them with the caption.
#pragma once
#include <vector>

// One caption button: its rectangle in window coordinates and its state. hitCode: 19 close, 26 maximise or
// restore, 27 minimise or restore, 28 help; any other shows no glyph.
struct LxFrameCaptionButtonLook {
    CRect rect;
    UINT hitCode = 0;
    BOOL pushed = FALSE;
    BOOL highlighted = FALSE;
    BOOL enabled = TRUE;
};

using LxFrameCaptionButtonLooks = std::vector<LxFrameCaptionButtonLook>;

// Makes a list of buttons the current one while it lives; scopes nest.
class LxFrameCaptionButtonsScope {
public:
    explicit LxFrameCaptionButtonsScope(const LxFrameCaptionButtonLooks& buttons) : previous(current)
    {
        current = &buttons;
    }
    ~LxFrameCaptionButtonsScope() { current = previous; }
    LxFrameCaptionButtonsScope(const LxFrameCaptionButtonsScope&) = delete;
    LxFrameCaptionButtonsScope& operator=(const LxFrameCaptionButtonsScope&) = delete;

    // The buttons of the window being painted; an empty list outside a paint.
    static const LxFrameCaptionButtonLooks& Current()
    {
        static const LxFrameCaptionButtonLooks none;
        return current != nullptr ? *current : none;
    }

private:
    inline static const LxFrameCaptionButtonLooks* current = nullptr;
    const LxFrameCaptionButtonLooks* previous;
};
