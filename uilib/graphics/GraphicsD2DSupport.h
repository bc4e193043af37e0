// Direct2D helpers shared by the Direct2D graphics manager's sources.
#pragma once
#include "uilib/graphics/GraphicsTypes.h"

#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>

// Releases a COM pointer and sets it to null.
template <class T>
void LxReleaseCom(T*& pointer)
{
    if (pointer != nullptr)
        pointer->Release();
    pointer = nullptr;
}

inline D2D1_COLOR_F LxD2DColor(const CLxGraphicsColor& color)
{
    return D2D1::ColorF(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b),
                        static_cast<float>(color.a));
}
