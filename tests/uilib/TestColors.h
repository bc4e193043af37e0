// Colours of the library's shared palette that a drawing test sets, so that a pixel names its source.
#pragma once
#include "tests/TestSurface.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager.h"

#include <initializer_list>

// One colour field and the value it takes; the brush, when given, is remade in that colour.
struct XTestColor {
    COLORREF GlobalUiData::*color;
    COLORREF value;
    CBrush GlobalUiData::*brush = nullptr;
};

// Sets each colour (and its brush).
inline void SetTestColors(std::initializer_list<XTestColor> colors)
{
    GlobalUiData& g = g_globalUiData;
    for (const XTestColor& c : colors) {
        g.*(c.color) = c.value;
        if (c.brush != nullptr)
            ResetSolidBrush(g.*(c.brush), c.value);
    }
}

// Creates the look first (its creation resets the palette), turns high contrast off and sets the colours.
inline void InstallTestColors(std::initializer_list<XTestColor> colors)
{
    CLxVisualManager::GetInstance();
    g_globalUiData.isHighContrastBlack = FALSE;
    g_globalUiData.isHighContrastWhite = FALSE;
    SetTestColors(colors);
}
