// DIRU_GRID_COLOR_DATA: drawing with a colour record.
#include "framework/Pch.h"
#include "uilib/foundation/GridColorData.h"

#include "uilib/foundation/DrawManager.h"

// Fills a rectangle from one colour record and then frames it. An unset fill ends the call before
// the border is looked at, and the frame is drawn last so the fill cannot cover it.
BOOL DIRU_GRID_COLOR_DATA::ColorData::Draw(CDC* pDC, CRect rect, BOOL noBorder) const
{
    if (fill == (COLORREF)-1)
        return FALSE;
    if (fillGradient == (COLORREF)-1) {
        CBrush brush;
        brush.CreateSolidBrush(fill);
        pDC->FillRect(rect, &brush);
    } else {
        CLxDrawManager(*pDC).FillGradientByAngle(rect, fill, fillGradient, gradientAngle);
    }
    if (!noBorder && border != (COLORREF)-1)
        pDC->Draw3dRect(rect, border, border);
    return TRUE;
}
