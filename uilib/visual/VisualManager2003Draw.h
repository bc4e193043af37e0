// Small drawing helpers shared by the gradient look's sources.
#pragma once
#include "uilib/foundation/DrawManager.h"

namespace lxgrad {

// A gradient from one colour at the top to another at the bottom, its top part flat in percent.
inline void GradientTopBottom(CDC* pDC, const CRect& rect, COLORREF top, COLORREF bottom, int topFlat = 0)
{
    CLxDrawManager dm(*pDC);
    dm.FillGradient(rect, bottom, top, TRUE, topFlat);
}

// A gradient from one colour at the left to another at the right, its left part flat in percent.
inline void GradientLeftRight(CDC* pDC, const CRect& rect, COLORREF left, COLORREF right, int leftFlat = 0)
{
    CLxDrawManager dm(*pDC);
    dm.FillGradient(rect, left, right, FALSE, leftFlat);
}

inline COLORREF Mix(COLORREF a, COLORREF b, double factor, int w1, int w2)
{
    return CLxDrawManager::MixColorsHSV(a, b, factor, w1, w2);
}

inline COLORREF Scale(COLORREF color, int percentage)
{
    return CLxDrawManager::ScaleColor(color, percentage);
}

// White text on a fill with any channel at 100 or below, else black.
inline COLORREF TextOnFill(COLORREF fill)
{
    const BOOL dark = GetRValue(fill) <= 100 || GetGValue(fill) <= 100 || GetBValue(fill) <= 100;
    return dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

} // namespace lxgrad
