// CLxDrawOnGlass: the switch lives in the foundation's image switches, which the draw manager reads; the
// image strips keep a copy of it that is set in step.
#include "framework/Pch.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/ToolBarImages.h"

namespace {

void SetSwitch(BOOL value)
{
    LxImageSwitches::SetDrawingOnGlass(value);
    CLxToolBarImages::drawingOnGlass = value;
}

} // namespace

CLxDrawOnGlass::CLxDrawOnGlass(BOOL value) : savedValue(LxImageSwitches::DrawingOnGlass())
{
    SetSwitch(value);
}

CLxDrawOnGlass::~CLxDrawOnGlass()
{
    SetSwitch(savedValue);
}

BOOL CLxDrawOnGlass::IsDrawingOnGlass()
{
    return LxImageSwitches::DrawingOnGlass();
}
