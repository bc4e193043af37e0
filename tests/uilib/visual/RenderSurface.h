// Test surface for the renderer tests: a top-down 32-bit DIB in a memory DC, pixel access and PNG output.
#pragma once
#include "framework/Pch.h"

#include <string>
#include <vector>

class RenderSurface
{
public:
    RenderSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    CDC& Dc() { return m_dc; }
    CDC* DcPtr() { return &m_dc; }
    DWORD Pixel(int x, int y) const;
    COLORREF Color(int x, int y) const;
    BYTE Alpha(int x, int y) const { return static_cast<BYTE>(Pixel(x, y) >> 24); }
    // Brightness 0..765 (sum of the channels).
    int Brightness(int x, int y) const;
    void Fill(COLORREF color, BYTE alpha = 255);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool SameAs(const RenderSurface& other) const;
    // Writes a PNG under the test-output folder; premultiplied keeps the alpha channel for the eye check.
    bool SavePng(const std::string& name, bool premultiplied = false) const;

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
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
