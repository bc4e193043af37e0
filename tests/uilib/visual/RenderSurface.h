// Test surface for the renderer tests (opaque fill, brightness, comparison) and piece-strip helpers.
#pragma once
#include "framework/Pch.h"
#include "tests/TestSurface.h"

#include <vector>

// The shared test surface, filled opaque, with the comparisons the renderer tests use.
class RenderSurface : public TestSurface
{
public:
    RenderSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));

    CDC* DcPtr() { return &Dc(); }
    // Brightness 0..765 (sum of the channels).
    int Brightness(int x, int y) const;
    void Fill(COLORREF color, BYTE alpha = 255) { TestSurface::Fill(color, alpha); }
    bool SameAs(const RenderSurface& other) const;
};

// The pixels of a 32-bit bitmap, top-down (empty when it cannot be read).
std::vector<DWORD> ReadBitmapPixels(HBITMAP bitmap, int& width, int& height);

// The nine pieces of a square state image cut in thirds (corners of 3 in a 9 x 9 image).
enum Piece { TL, T, TR, L, C, R, BL, B, BR };

// The colour of a piece of a state image (states 0 to 7).
COLORREF PieceColor(int piece, int state);

// A 24-bit strip of `states` square images, side by side or stacked; each piece in its own colour.
HBITMAP MakePieceStrip(int states, bool stacked, int size = 9);

struct OwnedBitmap
{
    HBITMAP handle;
    ~OwnedBitmap() { DeleteObject(handle); }
};
