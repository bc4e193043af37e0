// DIRU_GRID_COLOR_DATA: the colours of a grid, as a look's style resource sets them (-1 = the look's own).
#pragma once
#include <windows.h>

class CDC;
class CRect;

struct DIRU_GRID_COLOR_DATA
{
    struct ColorData
    {
        COLORREF fill = (COLORREF)-1;
        COLORREF text = (COLORREF)-1;
        COLORREF fillGradient = (COLORREF)-1;
        int gradientAngle = 90;
        COLORREF border = (COLORREF)-1;

        // Fills the rectangle (solid, or a gradient by the angle) and frames it in the border colour unless told
        // not to; FALSE (nothing drawn) when the fill is unset.
        BOOL Draw(CDC* pDC, CRect rect, BOOL noBorder = FALSE) const;
    };

    COLORREF background = (COLORREF)-1;
    COLORREF text = (COLORREF)-1;
    COLORREF header = (COLORREF)-1;
    ColorData evenColors;
    ColorData oddColors;
    ColorData groupColors;
    ColorData groupSelColors;
    ColorData selColors;
    ColorData headerColors;
    ColorData headerSelColors;
    ColorData leftOffsetColors;
    COLORREF horzLine = (COLORREF)-1;
    COLORREF vertLine = (COLORREF)-1;
    COLORREF previewText = (COLORREF)-1;
};
