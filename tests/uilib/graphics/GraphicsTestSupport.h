// Helpers shared by the graphics tests.
#pragma once
#include "uilib/graphics/GraphicsTypes.h"

// A rectangle given in the stored order: x extent, then y extent.
inline CLxGraphicsRect RectLR(double left, double right, double top, double bottom)
{
    return CLxGraphicsRect(left, top, right, bottom);
}
