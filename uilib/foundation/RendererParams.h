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
    // An integer resource given as a name (MAKEINTRESOURCE) is stored as the id.
    DIRU_RENDERER_PARAMS(LPCTSTR name, const CRect& image, const CRect& corners, const CRect& sides = CRect(),
                         const CRect& interior = CRect())
        : imageRect(image), cornerSizes(corners), sideSizes(sides), interiorRect(interior)
    {
        if (IS_INTRESOURCE(name))
            resourceId = LOWORD(reinterpret_cast<ULONG_PTR>(name));
        else
            resourceName = name;
    }

    UINT resourceId = 0;
    CString resourceName;
    HBITMAP bitmap = nullptr;
    CRect imageRect;
    CRect cornerSizes;
    CRect sideSizes;
    CRect interiorRect;
    COLORREF transparentColor = 0xFF000000;
    BOOL checkPremultiplied = TRUE;
    BOOL mapTo3DColors = FALSE;
    COLORREF toneBaseColor = (COLORREF)-1;
    COLORREF toneTargetColor = (COLORREF)-1;
};
