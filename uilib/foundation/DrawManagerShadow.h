// CLxShadowPainter: soft drop shadows beside and below a rectangle, and the round shadow spot image.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxShadowPainter {
public:
    // A drop shadow of the given depth (through the visual area's shadow renderer when it draws one, else
    // per pixel) to the right (or left) of and below the rectangle. Filled bitmap
    // objects are drawn back instead; empty ones receive the finished strips (the caller owns them).
    static BOOL DrawShadow(CDC& dc, CRect rect, int depth, int outerBrightness = 100, int innerBrightness = 75,
                           CBitmap* bottomBitmap = nullptr, CBitmap* sideBitmap = nullptr,
                           COLORREF baseColor = (COLORREF)-1, BOOL rightShadow = TRUE);
};

// A square 32-bit DIB (premultiplied) holding a round spot that fades from the centre; null for depth 0.
HBITMAP CreateShadowBitmap(int depth, COLORREF color, int minPercent, int maxPercent, double spread,
                           double colorScale);
