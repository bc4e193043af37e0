// CLxColorButton: a push button whose face shows one colour; a colour gallery hosted by the button hands the colour
// it takes to the button.
#pragma once
#include "uilib/controls/Button.h"

class CLxColorButton : public CLxButton {
    DECLARE_DYNCREATE(CLxColorButton)
public:
    // Stores the colour (-1: automatic, the button text colour) and repaints the face.
    virtual void SetColor(COLORREF newColor);
    COLORREF GetColor() const { return color; }

protected:
    // The face: a swatch of the colour inside the button's border.
    void OnDraw(CDC* dc, const CRect& rect, UINT state) override;

    COLORREF color = (COLORREF)-1;
};
