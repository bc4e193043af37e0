// Helpers shared by the graphics tests.
#pragma once
#include "uilib/graphics/GraphicsTypes.h"

class CLxGraphicsManager;

// A rectangle given in the stored order: x extent, then y extent.
inline CLxGraphicsRect RectLR(double left, double right, double top, double bottom)
{
    return CLxGraphicsRect(left, top, right, bottom);
}

// The colours of the primitive sheet.
const COLORREF kSheetPaper = RGB(255, 255, 255);
const COLORREF kSheetInk = RGB(0, 90, 200);
const COLORREF kSheetEdge = RGB(200, 20, 20);

// Draws one of every primitive, composite shape, mark and text on a 480 by 360 sheet (the manager in a pass).
void DrawPrimitiveSheet(CLxGraphicsManager& manager);
