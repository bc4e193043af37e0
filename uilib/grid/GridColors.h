// LxGridColorData: the whole colour set of a grid (the look's record plus the grid's own records).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/controls/ScrollBar.h"
#include "uilib/foundation/GridColorData.h"

struct LxGridColorData : DIRU_GRID_COLOR_DATA
{
    ColorData inactiveSelColors;     // selected cells and group rows while the grid has no focus
    ColorData captionRowColors;
    ColorData dataBarColors;
    ColorData reservedColors[5];
    int lookOption = 1;
    COLORREF scaleMinColor = (COLORREF)-1;  // colour-scale minimum, middle and maximum
    COLORREF scaleMidColor = (COLORREF)-1;
    COLORREF scaleMaxColor = (COLORREF)-1;
    COLORREF borderColor = (COLORREF)-1;
    COLORREF treeLineColor = (COLORREF)-1;
    ScrollBarColorData scrollBarColors;
};

// Draws the grid's border in a colour: the rectangle and the one just inside it, one pixel each.
void LxDrawGridBorder(CDC* pDC, CRect rect, COLORREF color);
