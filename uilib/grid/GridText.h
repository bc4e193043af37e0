// One line of cell text drawn as DrawText lays it out, with one measurement and one ExtTextOut call.
#pragma once
#include "framework/FrameworkCore.h"

// Draws one line of text in the rectangle as DrawText(format) does, where that layout is plain: DT_SINGLELINE
// with left or right alignment, top, centre or bottom placement, an end ellipsis or none; printable characters
// below the combining marks; an unmirrored MM_TEXT DC aligned left-top. A line wider than the rectangle starts at
// its left edge, as cells show it. lineHeight is the font's tmHeight. Answers FALSE, drawing nothing, where
// DrawText must lay the line out itself; else TRUE, with cut set when the line is wider than the rectangle.
BOOL LxDrawPlainTextLine(CDC* pDC, const CString& text, const CRect& rect, UINT format, int lineHeight, BOOL& cut);
