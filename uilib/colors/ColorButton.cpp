// CLxColorButton: a push button showing one colour.
#include "framework/Pch.h"
#include "uilib/colors/ColorButton.h"

#include "uilib/foundation/GlobalUiData.h"

// Paints the button face as one framed swatch of the stored colour.
IMPLEMENT_DYNCREATE(CLxColorButton, CLxButton)

void CLxColorButton::SetColor(COLORREF newColor)
{
    color = newColor;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow();
}

void CLxColorButton::OnDraw(CDC* dc, const CRect& rect, UINT)
{
    CRect swatch = rect;
    // A 20 by 10 face leaves a 16 by 6 swatch; one 4 pixels high leaves nothing to draw.
    swatch.DeflateRect(2, 2);
    if (swatch.IsRectEmpty())
        return;
    dc->FillSolidRect(swatch, color == (COLORREF)-1 ? g_globalUiData.btnTextColor : color);
    CBrush edge(g_globalUiData.btnShadowColor);
    dc->FrameRect(swatch, &edge);
}
