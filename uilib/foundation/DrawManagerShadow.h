// The round shadow spot image the shadow renderer cuts its drop shadows from.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

// A square 32-bit DIB (premultiplied) holding a round spot that fades from the centre; null for depth 0.
HBITMAP CreateShadowBitmap(int depth, COLORREF color, int minPercent, int maxPercent, double spread,
                           double colorScale);
