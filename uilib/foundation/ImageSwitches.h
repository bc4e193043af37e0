// The image strips' shared drawing switches as the draw manager reads them.
#pragma once
#include <windows.h>

using LxAlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

namespace LxImageSwitches {

// The bound AlphaBlend entry point, or null when msimg32 offers none.
LxAlphaBlendFn AlphaBlendFn();
// Replaces the binding (null: draw without alpha blending, as on a system without msimg32).
void SetAlphaBlendFn(LxAlphaBlendFn fn);
// TRUE while painting happens on a glass frame: the strips' switch, CLxToolBarImages::drawingOnGlass.
BOOL DrawingOnGlass();
void SetDrawingOnGlass(BOOL onGlass);
// Binds msimg32's AlphaBlend again (after a resume from suspend), when it was bound.
void RebindAlphaBlend();

} // namespace LxImageSwitches
