// The image strips' shared drawing switches as the draw manager reads them.
#pragma once
#include <windows.h>

using LxAlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

namespace LxImageSwitches {

// The image strips' AlphaBlend entry point (CLxToolBarImages::alphaBlendFn), null before the first strip or
// when msimg32 offers none.
LxAlphaBlendFn AlphaBlendFn();
// Replaces the binding (null: draw without alpha blending, as on a system without msimg32).
void SetAlphaBlendFn(LxAlphaBlendFn fn);
// TRUE while painting happens on a glass frame: the strips' switch, CLxToolBarImages::drawingOnGlass.
BOOL DrawingOnGlass();
void SetDrawingOnGlass(BOOL onGlass);
// Loads msimg32 again and binds the strips' AlphaBlend and TransparentBlt again (after a resume from suspend),
// when AlphaBlend was bound.
void RebindMsimg32();

} // namespace LxImageSwitches
