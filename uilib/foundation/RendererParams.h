// DIRU_RENDERER_PARAMS: the parameter record of a control renderer (an image cut into corners and sides).
#pragma once
#include "framework/FrameworkCore.h"

struct DIRU_RENDERER_PARAMS
{
    DIRU_RENDERER_PARAMS() = default;
    DIRU_RENDERER_PARAMS(UINT id, const CRect& image, const CRect& corners, const CRect& sides = CRect(),
                         const CRect& interior = CRect())
        : resourceId(id), imageRect(image), cornerSizes(corners), sideSizes(sides), interiorRect(interior)
    {
    }
    DIRU_RENDERER_PARAMS(LPCTSTR name, const CRect& image, const CRect& corners, const CRect& sides = CRect(),
                         const CRect& interior = CRect())
        : resourceName(name), imageRect(image), cornerSizes(corners), sideSizes(sides), interiorRect(interior)
    {
    }

    UINT resourceId = 0;
    CString resourceName;
    HBITMAP bitmap = nullptr;
    CRect imageRect;
    CRect cornerSizes;
    CRect sideSizes;
    CRect interiorRect;
    COLORREF transparentColor = 0xFF000000;
    BOOL checkPremultiplied = FALSE;
    BOOL mapTo3DColors = FALSE;
    COLORREF toneBaseColor = (COLORREF)-1;
    COLORREF toneTargetColor = (COLORREF)-1;
};
