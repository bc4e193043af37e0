// Direct2D helpers shared by the Direct2D graphics manager's sources.
#pragma once
#include "uilib/graphics/GraphicsResources.h"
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

// Sets the manager's opacity override on a brush for one call and puts the brush's own opacity back after; the
// brush's manager updates the native objects each time (SetBrushOpacity, which a derived manager may override).
class CLxOpacityScope {
public:
    CLxOpacityScope(const CLxBrush& brush, double override) : m_brush(const_cast<CLxBrush&>(brush))
    {
        if (override < 0.0)
            return;
        m_active = true;
        m_saved = m_brush.GetOpacity();
        m_brush.SetOpacity(override * m_saved);
    }
    ~CLxOpacityScope()
    {
        if (m_active)
            m_brush.SetOpacity(m_saved);
    }
    CLxOpacityScope(const CLxOpacityScope&) = delete;
    CLxOpacityScope& operator=(const CLxOpacityScope&) = delete;

private:
    CLxBrush& m_brush;
    double m_saved = 1.0;
    bool m_active = false;
};
