// CLxDrawOnGlass: saves, sets and restores the library's one drawing-on-glass switch, which the draw manager,
// the image strips and the menu glyphs read.
#include "framework/Pch.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/ImageSwitches.h"

CLxDrawOnGlass::CLxDrawOnGlass(BOOL value) : savedValue(LxImageSwitches::DrawingOnGlass())
{
    LxImageSwitches::SetDrawingOnGlass(value);
}

CLxDrawOnGlass::~CLxDrawOnGlass()
{
    LxImageSwitches::SetDrawingOnGlass(savedValue);
}

BOOL CLxDrawOnGlass::IsDrawingOnGlass()
{
    return LxImageSwitches::DrawingOnGlass();
}
