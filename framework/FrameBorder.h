// AfxInsideBorderSpace: what a frame's border space leaves of a rectangle.
#pragma once
#include "framework/FrameworkCore.h"

// The rectangle less the border space on each side (CFrameWnd's m_rectBorder), never inverted.
CRect AfxInsideBorderSpace(const CRect& rect, const CRect& border);
